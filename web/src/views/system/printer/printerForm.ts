import { config } from '@/config'
import { PrinterType } from '@/print/types'

/** The form as it is sent; keys and codes start empty and are only ever typed in. */
export function emptyPrinterForm() {
  return {
    name: '',
    remark: '',
    serverUrl: '',
    deviceId: '',
    deviceKey: '',
    verifyCode: '',
    type: PrinterType.CloudTrans as string,
    state: 1,
  }
}
export type PrinterForm = ReturnType<typeof emptyPrinterForm>

/** Addresses offered for the kinds that reach a service by address. */
export function serviceAddresses(type: string): string[] {
  if (type === PrinterType.CloudTrans) return [...config.print.relayAddresses]
  if (type === PrinterType.CnPrint) return ['ws://localhost:13528', 'wss://localhost:13529']
  return []
}

export function hasServerUrl(type: string): boolean {
  return type === PrinterType.CloudTrans || type === PrinterType.CnPrint
}
