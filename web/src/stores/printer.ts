import { defineStore } from 'pinia'
import type {} from 'pinia-plugin-persistedstate'
import { ref } from 'vue'
import { printerApi } from '@/api/system/printer'
import type { AnyRecord } from '@/api/types'
import { getTemplate as getBuiltinTemplate } from '@/print/templates'
import type { PrintTpl } from '@/print/templateTypes'
import { BUILTIN_PRINTERS, DEFAULT_PRINTER_ID, type PrinterRecord } from '@/print/types'

const ENABLED = 1

/**
 * The print services offered in pickers and the last choices, kept in local
 * storage; a company switch or sign-out drops the whole entry.
 */
export const usePrintStore = defineStore(
  'printer',
  () => {
    const printers = ref<PrinterRecord[]>([BUILTIN_PRINTERS[0]])
    const usePrinterId = ref(DEFAULT_PRINTER_ID)
    const useDeviceId = ref('')
    const useTemplates = ref<Record<string, PrintTpl>>({})
    const templates = ref<PrintTpl[]>([])

    async function loadPrinters(): Promise<void> {
      const { data } = await printerApi.listPrinter({ state: ENABLED })
      const rows = ((Array.isArray(data) ? data : data?.data) ?? []) as PrinterRecord[]
      printers.value = [...BUILTIN_PRINTERS, ...rows.filter((row) => row.state === ENABLED)]
    }

    function getPrinter(id: string): PrinterRecord | null {
      return printers.value.find((printer) => printer._id === id) ?? null
    }

    function getPrinterName(id: string): string {
      return getPrinter(id)?.name ?? ''
    }

    function setPrinterId(id: string) {
      usePrinterId.value = id
    }

    function setDeviceId(name: string) {
      useDeviceId.value = name
    }

    async function loadTemplates(force = false): Promise<void> {
      if (!force && templates.value.length) return
      const { data } = await printerApi.listTemplate({})
      templates.value = ((Array.isArray(data) ? data : (data as AnyRecord)?.data) ?? []) as PrintTpl[]
    }

    /** The company templates serving a kind, enabled or not. */
    function getTemplateByType(kind: string): PrintTpl[] {
      return templates.value.filter((template) => template.orders_type?.includes(kind))
    }

    function getTemplate(id: string): PrintTpl {
      return templates.value.find((template) => template._id === id) ?? getBuiltinTemplate('a4')!
    }

    function setUseTemplate(kind: string, template: PrintTpl) {
      useTemplates.value = { ...useTemplates.value, [kind]: template }
    }

    /** The kind's last choice, else its built-in layout. */
    function getUseTemplate(kind: string): PrintTpl {
      return useTemplates.value[kind] ?? getBuiltinTemplate('a4', kind)!
    }

    function clear() {
      templates.value = []
    }

    return {
      printers,
      usePrinterId,
      useDeviceId,
      useTemplates,
      templates,
      loadPrinters,
      getPrinter,
      getPrinterName,
      setPrinterId,
      setDeviceId,
      loadTemplates,
      getTemplateByType,
      getTemplate,
      setUseTemplate,
      getUseTemplate,
      clear,
    }
  },
  { persist: { key: 'printer', pick: ['printers', 'usePrinterId', 'useDeviceId', 'useTemplates'] } },
)
