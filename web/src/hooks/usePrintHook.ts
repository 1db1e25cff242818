import { ref } from 'vue'
import { findPrinterInstance, openPrinterInstance } from '@/print/cache'
import type { BasePrinter } from '@/print/BasePrinter'
import { usePrintStore } from '@/stores/printer'

/** The drivers of the store's print services. */
export function usePrintHook() {
  const store = usePrintStore()
  const loading = ref(false)

  /** The service's driver; a cached one is returned without waiting for its connection. */
  async function getInsPrinter(printerId: string): Promise<BasePrinter> {
    let driver = findPrinterInstance(printerId)
    if (driver) {
      driver.touch()
    } else {
      const record = store.getPrinter(printerId)
      if (!record) throw new Error('打印机配置不存在')
      driver = await openPrinterInstance(printerId, record)
    }
    store.setPrinterId(printerId)
    return driver
  }

  async function reloadPrinter() {
    loading.value = true
    try {
      await store.loadPrinters()
    } finally {
      loading.value = false
    }
  }

  return { loading, getInsPrinter, reloadPrinter }
}
