/**
 * The cards of the waybill print dialog and how a print run walks them: one
 * card after another, each taking its waybills from the cloud (documents
 * mode) and handing them to a waybill printer, whose progress may come
 * later and updates its own card. A card the printer accepted is marked
 * submitted: later runs skip it like a printed one, a retry still runs it.
 */
import type { AnyRecord } from '@/api/types'
import { PrintStatus, PrinterType } from '@/print/types'

export interface Waybill {
  waybillCode: string
  cpCode: string
  cpName: string
  printData?: AnyRecord
  isNew?: boolean
}

export interface PrintCard {
  key: string
  ordersId: string
  ordersNo: string
  recName: string
  expressRets: Waybill[]
  /** The codes the document had when the dialog opened. */
  expressNos: string[]
  forceAgain: boolean
  state: number
  status: PrintStatus | ''
  submitted: boolean
  loading: boolean
  loadingText: string
  message: string
}

export interface PrintRequest {
  waybillId: string
  printerId: string
  deviceId: string
  channelId: string
  senderId: string
}

interface Notice {
  status: string
}

/** What a run needs of a waybill printer. */
export interface WaybillPrinter {
  type: string
  doWhenConnected(): Promise<unknown>
  getDevice(name: string): Promise<{ name: string } | null>
  getDevices(refresh?: boolean): Promise<{ name: string; isDefault?: boolean }[]>
  doPrintWaybill(waybills: Waybill[], options: AnyRecord, notify?: (notice: Notice) => void): Promise<unknown>
}

export interface PrintPeers {
  printer(printerId: string): Promise<WaybillPrinter>
  /** "deliver/orders/deployOrders": the document's waybills. */
  deploy(ordersId: string, request: PrintRequest & { forceAgain: boolean }): Promise<Waybill[]>
}

const WAYBILL_PRINTERS: string[] = [PrinterType.CnPrint, PrinterType.CnCloudPrint]

const blankCard = (): Omit<PrintCard, 'key'> => ({
  ordersId: '',
  ordersNo: '',
  recName: '',
  expressRets: [],
  expressNos: [],
  forceAgain: false,
  state: 0,
  status: '',
  submitted: false,
  loading: false,
  loadingText: '',
  message: '',
})

export function documentCard(data: AnyRecord): PrintCard {
  const expressRets: Waybill[] = data.expressRets ?? []
  return {
    ...blankCard(),
    key: String(data.ordersId),
    ordersId: String(data.ordersId),
    ordersNo: String(data.ordersNo ?? ''),
    recName: String(data.recName ?? ''),
    expressRets,
    expressNos: expressRets.map((w) => w.waybillCode),
    state: Number(data.state ?? 0),
  }
}

export function waybillCard(waybill: Waybill): PrintCard {
  return { ...blankCard(), key: waybill.waybillCode, expressRets: [waybill] }
}

/** Printed, or accepted by the printer and not failed since. */
export const isDone = (card: PrintCard) =>
  card.status === PrintStatus.PRINTED || (card.submitted && card.status !== PrintStatus.FAILED)

const failureOf = (error: unknown) => (error instanceof Error && error.message) || '打印发生错误'

/** The printer chosen, connected and holding the device; refused with the dialog's message. */
export async function checkPrinter(peers: PrintPeers, request: PrintRequest): Promise<WaybillPrinter> {
  const printer = await peers.printer(request.printerId).catch(() => null)
  if (!printer) throw new Error('请选择正确的打印设备')
  if (!WAYBILL_PRINTERS.includes(printer.type)) throw new Error('当前打印方式不支持快递面单，请使用菜鸟打印组件')
  await printer.doWhenConnected()
  if (!(await deviceOf(printer, request.deviceId))) throw new Error('未找到打印设备, 请检查打印组件是否启动')
  return printer
}

async function deviceOf(printer: WaybillPrinter, name: string) {
  if (name) return printer.getDevice(name)
  const devices = await printer.getDevices()
  return devices.find((device) => device.isDefault) ?? devices[0] ?? null
}

function progress(card: PrintCard) {
  return ({ status }: Notice) => {
    if (status === 'rendered') Object.assign(card, { status: PrintStatus.RENDERED, loadingText: '打印渲染完成' })
    else if (status === 'failed') Object.assign(card, { status: PrintStatus.FAILED, loadingText: '打印失败' })
    else if (status === 'printed') Object.assign(card, { status: PrintStatus.PRINTED, loadingText: '打印完成' })
  }
}

/** A 重取新号 run prints only the new waybills; the old ones stay on the document unprinted. */
const waybillsToPrint = (card: PrintCard) => (card.forceAgain ? card.expressRets.filter((w) => w.isNew) : card.expressRets)

/** One card: its waybills taken (documents mode) and handed to the printer. */
export async function runCard(card: PrintCard, peers: PrintPeers, request: PrintRequest, documents: boolean): Promise<void> {
  if (card.status === PrintStatus.PRINTED) return
  Object.assign(card, { status: PrintStatus.INIT, submitted: false, message: '', loading: true, loadingText: '正在获取面单号' })
  try {
    if (documents) {
      const waybills = await peers.deploy(card.ordersId, { ...request, forceAgain: card.forceAgain })
      card.expressRets = waybills.map((w) => ({ ...w, isNew: !card.expressNos.includes(w.waybillCode) }))
      if (!card.expressRets.length) throw new Error('获取面单号失败')
    }
    Object.assign(card, { loadingText: '正在提交打印任务', status: PrintStatus.PRINTING })
    const printer = await peers.printer(request.printerId).catch(() => null)
    const device = printer && (await deviceOf(printer, request.deviceId))
    if (!printer || !device) throw new Error('请重新选择打印设备')
    const options = { printerId: request.printerId, deviceId: request.deviceId, printer: device.name, preview: false }
    await printer.doPrintWaybill(waybillsToPrint(card), options, progress(card))
    card.submitted = true
    card.loading = false
    // Progress reported later by the printer replaces this.
    if (card.status === PrintStatus.PRINTING) card.loadingText = '打印任务已提交'
  } catch (error) {
    Object.assign(card, {
      loading: false,
      status: PrintStatus.FAILED,
      loadingText: `${card.loadingText}, 发生错误`,
      message: failureOf(error),
    })
  }
}

/** "立即打印": the guards, then the cards not done, one after another; the guard's message, or empty. */
export async function printAll(
  cards: PrintCard[],
  peers: PrintPeers,
  request: PrintRequest,
  documents: boolean,
): Promise<string> {
  if (!cards.length) return '没有需要打印的订单'
  if (cards.every(isDone)) return '打印已全部完成，没有待打印的订单'
  try {
    await checkPrinter(peers, request)
  } catch (error) {
    return failureOf(error)
  }
  for (const card of cards) {
    if (!isDone(card)) await runCard(card, peers, request, documents)
  }
  return ''
}

/** "重取新号" adds new waybills beside the document's own: offered once it has some. */
export const offersRenew = (card: PrintCard) => card.expressNos.length > 0
