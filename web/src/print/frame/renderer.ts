/**
 * Renders templates in the frame and captures what it rendered: HTML for
 * the print services, page pictures and PDF files.
 */
import { snapdom } from '@zumer/snapdom'
import { createPdf } from '../createPdf'
import { forEachScript, findRefusal, refusalText } from '../guard/scriptOptions'
import { guardScript } from '../guard/deadline'
import type { PrintTpl } from '../templateTypes'
import { withDeadline } from './deadlineGuard'
import { Transfer } from './frameHost'

/** Template scripts and captures get this long per request. */
export const SCRIPT_LIMIT_MS = 5000

export interface RenderRequest {
  template: PrintTpl
  datas: unknown[]
}

export interface CaptureRequest {
  /** One picture per page, per document panel, or of everything. */
  by: 'page' | 'panel' | 'whole'
  type: 'png' | 'jpeg'
}

export interface PdfRequest {
  separate?: boolean
}

/** The template JSON with every script option under the deadline; one that is not an expression is dropped. */
export function guardTemplate(template: PrintTpl): PrintTpl['data'] {
  const refusal = findRefusal(template.data)
  if (refusal) throw new Error(refusalText(template.name, refusal))
  const data = structuredClone(template.data)
  forEachScript(data, (holder, key) => {
    const guarded = guardScript(holder[key])
    if (guarded === undefined) delete holder[key]
    else holder[key] = guarded
  })
  return data
}

export function createRenderer(root: HTMLElement, hiprint: any) {
  let current: { template: PrintTpl; library: any } | undefined

  const panels = () => [...root.querySelectorAll<HTMLElement>('.hiprint-printPanel')]
  const pages = (panel: ParentNode) => [...panel.querySelectorAll<HTMLElement>('.hiprint-printPaper')]

  async function picture(element: HTMLElement, type: CaptureRequest['type']): Promise<ArrayBuffer> {
    const canvas = await snapdom.toCanvas(element, { scale: 2, backgroundColor: '#ffffff' })
    const blob = await new Promise<Blob | null>((resolve) =>
      canvas.toBlob(resolve, 'image/' + type, type === 'jpeg' ? 0.75 : undefined),
    )
    if (!blob) throw new Error('页面截图失败')
    return blob.arrayBuffer()
  }

  async function pictures(elements: HTMLElement[], type: CaptureRequest['type']) {
    const out: ArrayBuffer[] = []
    for (const element of elements) out.push(await picture(element, type))
    return out
  }

  function pageSize() {
    const panel = current?.template.data.panels[0] ?? {}
    return {
      width: panel.width,
      height: panel.height,
      orient: panel.orient === 2 ? ('landscape' as const) : ('portrait' as const),
    }
  }

  async function pdfOf(elements: HTMLElement[]): Promise<ArrayBuffer> {
    const images = (await pictures(elements, 'jpeg')).map((buffer) => new Uint8Array(buffer))
    return createPdf(images, pageSize()).output('arraybuffer')
  }

  function named<T>(work: () => Promise<T>) {
    if (!current) throw new Error('没有可打印的内容')
    return withDeadline(current.template.name, SCRIPT_LIMIT_MS, work)
  }

  return {
    render({ template, datas }: RenderRequest) {
      const data = guardTemplate(template)
      root.replaceChildren()
      root.className = template.size_type ?? ''
      current = undefined
      return withDeadline(template.name, SCRIPT_LIMIT_MS, () => {
        const library = new hiprint.PrintTemplate({ template: data })
        root.append(...library.getHtml(datas, { leftOffset: 0, topOffset: 0 }).toArray())
        current = { template, library }
        return { panels: panels().length, pages: panels().flatMap(pages).length }
      })
    },
    html: () => named(async () => root.innerHTML),
    pageImages: ({ by, type }: CaptureRequest) =>
      named(async () => {
        const elements = by === 'whole' ? [root] : by === 'panel' ? panels() : panels().flatMap(pages)
        const buffers = await pictures(elements, type)
        return new Transfer(buffers, buffers)
      }),
    pdf: ({ separate }: PdfRequest) =>
      named(async () => {
        const groups = separate ? panels().map(pages) : [panels().flatMap(pages)]
        const files: ArrayBuffer[] = []
        for (const group of groups) files.push(await pdfOf(group))
        return new Transfer(files, files)
      }),
    clear() {
      root.replaceChildren()
      current = undefined
    },
  }
}
