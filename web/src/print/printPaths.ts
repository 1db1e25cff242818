/**
 * Printing and exporting a rendered template, in the main page: the frame
 * only renders and captures; drivers, uploads and files are handled here.
 */
import { uploadTempFile } from '@/http/cloud'
import { printHtml2 } from '@/desktop'
import { blobToFile, saveFile } from '@/utils/saveFile'
import type { BasePrinter } from './BasePrinter'
import type { HtmlJobOptions } from './drivers/LocalPrinter'
import { sanitizePrintHtml } from './sanitize'
import { PrinterType, type PrinterDevice, type PrinterRecord } from './types'

/** What the print paths need of the frame holding the rendered template. */
export interface RenderedPages {
  html(): Promise<string>
  pageImages(by: 'page' | 'panel' | 'whole', type: 'png' | 'jpeg'): Promise<ArrayBuffer[]>
  pdf(separate: boolean): Promise<ArrayBuffer[]>
  /** The first panel of the rendered template (size in mm, offsets). */
  firstPanel(): Record<string, any>
  /** The frame's stylesheet, inlined into HTML that leaves it. */
  styles(): Promise<string>
}

export const TEXT_CHOOSE_DEVICE = '请选择打印设备，或者使用【浏览器打印】'
export const TEXT_RECHOOSE_DEVICE = '请重新选择打印设备'
export const TEXT_UPLOAD_FAILED = '生成PDF文件失败， 请检查网络或重试'
export const TEXT_UNCONFIRMED = '打印任务已发送，打印组件未确认结果'
export const BROWSER_PRINT_WAIT_MS = 2000

export type PrintOutcome = 'printed' | 'unconfirmed' | 'stopped'

export interface PrintTarget {
  record: PrinterRecord
  driver: BasePrinter
  device: PrinterDevice
}

async function pageHtml(pages: RenderedPages): Promise<string> {
  return `<style>${await pages.styles()}</style>` + sanitizePrintHtml(await pages.html())
}

function htmlJobOptions(device: PrinterDevice, panel: Record<string, any>): HtmlJobOptions {
  const now = Date.now()
  const options: HtmlJobOptions = { templateId: 'job-' + now, printer: device.name, client: device.clientId, title: now + '.pdf' }
  if (panel.width && panel.height) options.pageSize = { width: panel.width * 1000, height: panel.height * 1000 }
  if (panel.leftOffset) options.leftOffset = panel.leftOffset
  if (panel.topOffset) options.topOffset = panel.topOffset
  return options
}

const asDataUrl = (buffer: ArrayBuffer, type: string) =>
  new Promise<string>((resolve, reject) => {
    const reader = new FileReader()
    reader.onload = () => resolve(String(reader.result))
    reader.onerror = () => reject(reader.error)
    reader.readAsDataURL(new Blob([buffer], { type }))
  })

/** Prints the rendered pages through the chosen service and device. */
export async function printThrough(
  { record, driver, device }: PrintTarget,
  pages: RenderedPages,
  warn: (text: string) => void,
): Promise<PrintOutcome> {
  await driver.doWhenConnected()
  switch (record.type) {
    case PrinterType.Local:
    case PrinterType.CloudTrans:
      return (await driver.doPrintHtml(await pageHtml(pages), htmlJobOptions(device, pages.firstPanel())))
        ? 'printed'
        : 'unconfirmed'
    case PrinterType.CnPrint: {
      const [pdf] = await pages.pdf(false)
      const upload = await uploadTempFile({ file: blobToFile(pdf, Date.now() + '.pdf'), cloudPath: 'temp-print-file' }).catch(
        () => undefined,
      )
      if (!upload?.fileID) {
        warn(TEXT_UPLOAD_FAILED)
        return 'stopped'
      }
      await driver.doPrintPdf({ url: upload.fileID }, { printer: device.name, client: device.clientId, preview: false })
      return 'printed'
    }
    case PrinterType.CnCloudPrint:
    case PrinterType.LkCloudPrint: {
      const options: Record<string, unknown> = { printerId: record._id, deviceId: device.name }
      if (record.type === PrinterType.LkCloudPrint)
        Object.assign(options, { devicePort: device.port, driverName: device.driver_name })
      for (const page of await pages.pageImages('page', 'png'))
        await driver.doPrintImage({ dataUrl: await asDataUrl(page, 'image/png') }, options)
      return 'printed'
    }
    default:
      throw new Error('调用打印组件失败')
  }
}

/** Opens the pages in the print window; done when it opened or after two seconds. */
export async function printByBrowser(pages: RenderedPages) {
  const html = await pageHtml(pages)
  await Promise.race([printHtml2(html), new Promise((resolve) => setTimeout(resolve, BROWSER_PRINT_WAIT_MS))])
}

/** Saves the pages as PDF or PNG files: one file of everything, or one per document. */
export async function exportPages(pages: RenderedPages, type: 'PDF' | 'IMG', separate: boolean) {
  const stamp = Date.now()
  const ext = type === 'PDF' ? '.pdf' : '.png'
  const files = type === 'PDF' ? await pages.pdf(separate) : await pages.pageImages(separate ? 'panel' : 'whole', 'png')
  const name = (i: number) => (separate ? `${stamp}-${i + 1}${ext}` : stamp + ext)
  for (const [i, file] of files.entries()) await saveFile(file, name(i))
}
