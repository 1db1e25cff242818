/** Print service kinds; the value is what printer records store. */
export const PrinterType = {
  Local: 'local',
  CloudTrans: 'cloud-trans',
  Cloud: 'cloud',
  CnPrint: 'cn-print',
  CnCloudPrint: 'cn-cloud-print',
  LkCloudPrint: 'lk-cloud-print',
} as const
export type PrinterType = (typeof PrinterType)[keyof typeof PrinterType]

/** The state of one print job as the waybill dialog shows it. */
export const PrintStatus = {
  INIT: 'init',
  RENDERED: 'rendered',
  PRINTING: 'printing',
  FAILED: 'failed',
  PRINTED: 'printed',
} as const
export type PrintStatus = (typeof PrintStatus)[keyof typeof PrintStatus]

/** One print service. Device keys and verify codes are only ever sent, never read back. */
export interface PrinterRecord {
  _id: string
  name: string
  type: PrinterType | string
  serverUrl: string
  deviceId: string
  deviceKey?: string
  verifyCode?: string
  state?: number
  remark?: string
  disabled?: boolean
}

/** One printer behind a service; `name` is the key devices are chosen by. */
export interface PrinterDevice {
  name: string
  isDefault?: boolean
  [field: string]: any
}

export interface JobResult<T = unknown> {
  jobId: string
  success: boolean
  message?: string
  data?: T
}

export interface JobTask {
  jobId: string
  run: () => unknown
  timeout?: number
}

export const DEFAULT_PRINTER_ID = 'default'
export const CAINIAO_PRINTER_ID = 'cainiao-default'

/** The two services every company has; listed first and never stored. */
export const BUILTIN_PRINTERS: readonly PrinterRecord[] = [
  { _id: DEFAULT_PRINTER_ID, name: '默认打印', type: PrinterType.Local, serverUrl: 'ws://localhost:17521', deviceId: '' },
  { _id: CAINIAO_PRINTER_ID, name: '菜鸟打印', type: PrinterType.CnPrint, serverUrl: 'ws://localhost:13528', deviceId: '' },
]

export const TEXT_CONNECT_FAILED = '连接打印设备失败, 请检查打印组件是否启动'
export const TEXT_NO_DEVICES = '获取打印设备失败, 请检查打印组件是否运行'
export const TEXT_QUEUE_CLEARED = '打印任务被清空'
export const TEXT_PRINT_FAILED = '打印失败'
