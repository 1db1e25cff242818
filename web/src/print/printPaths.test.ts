// @vitest-environment jsdom
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { exportPages, printThrough, TEXT_UPLOAD_FAILED, type RenderedPages } from './printPaths'
import { PrinterType } from './types'

const upload = vi.hoisted(() => vi.fn())
const saved = vi.hoisted(() => [] as [unknown, string][])
vi.mock('@/http/cloud', () => ({ uploadTempFile: upload }))
vi.mock('@/utils/saveFile', async (load) => ({
  ...(await load<typeof import('@/utils/saveFile')>()),
  saveFile: async (data: unknown, name: string) => void saved.push([data, name]),
}))

const page = (n: number) => new Uint8Array([0x89, 0x50, 0x4e, 0x47, n]).buffer

function fakePages(panel: Record<string, any> = { width: 241, height: 140 }): RenderedPages & { calls: string[] } {
  const calls: string[] = []
  return {
    calls,
    html: async () => (calls.push('html'), '<div class="hiprint-printPaper">&lt;img&gt;<img src=x onerror="alert(1)"></div>'),
    pageImages: async (by, type) => (calls.push(`images:${by}:${type}`), [page(1), page(2), page(3)]),
    pdf: async (separate) => (calls.push(`pdf:${separate}`), separate ? [page(1), page(2)] : [page(9)]),
    firstPanel: () => panel,
    styles: async () => '.hiprint-printPaper{color:red}',
  }
}

function fakeDriver() {
  return {
    doWhenConnected: vi.fn(async () => true),
    doPrintHtml: vi.fn(async () => true),
    doPrintPdf: vi.fn(async () => true),
    doPrintImage: vi.fn(async () => true),
  }
}

const device = { name: 'HP', clientId: 'c1', port: 2, driver_name: 'ESC' }
const target = (type: string, driver = fakeDriver()) => ({
  record: { _id: 'p1', type, name: '', serverUrl: '', deviceId: '' },
  driver: driver as any,
  device,
})

beforeEach(() => {
  upload.mockReset()
  saved.length = 0
})

describe('printThrough', () => {
  it.each([PrinterType.Local, PrinterType.CloudTrans])(
    'sends %s services sanitised HTML with styles, page size in µm and no script',
    async (type) => {
      const driver = fakeDriver()
      const pages = fakePages({ width: 241, height: 140, leftOffset: 3, topOffset: 0 })
      expect(await printThrough(target(type, driver), pages, vi.fn())).toBe('printed')
      const [html, options] = driver.doPrintHtml.mock.calls[0] as unknown as [string, any]
      expect(html).toMatch(/^<style>\.hiprint-printPaper\{color:red\}<\/style>/)
      expect(html).toContain('&lt;img&gt;')
      expect(html).not.toContain('onerror')
      expect(options).toMatchObject({ printer: 'HP', client: 'c1', pageSize: { width: 241000, height: 140000 }, leftOffset: 3 })
      expect(options).not.toHaveProperty('topOffset')
      expect(options.title).toMatch(/^\d+\.pdf$/)
    },
  )

  it('tells an unanswered HTML job apart from a printed one', async () => {
    const driver = fakeDriver()
    driver.doPrintHtml.mockResolvedValue(false)
    expect(await printThrough(target(PrinterType.Local, driver), fakePages(), vi.fn())).toBe('unconfirmed')
  })

  it('uploads the PDF for the component and stops with a message when the upload fails', async () => {
    const driver = fakeDriver()
    upload.mockResolvedValueOnce({ fileID: 'https://files/x.pdf' })
    expect(await printThrough(target(PrinterType.CnPrint, driver), fakePages(), vi.fn())).toBe('printed')
    expect(upload.mock.calls[0][0].cloudPath).toBe('temp-print-file')
    expect(driver.doPrintPdf).toHaveBeenCalledWith(
      { url: 'https://files/x.pdf' },
      { printer: 'HP', client: 'c1', preview: false },
    )
    const warn = vi.fn()
    upload.mockRejectedValueOnce(new Error('offline'))
    expect(await printThrough(target(PrinterType.CnPrint, driver), fakePages(), warn)).toBe('stopped')
    expect(warn).toHaveBeenCalledWith(TEXT_UPLOAD_FAILED)
    expect(driver.doPrintPdf).toHaveBeenCalledTimes(1)
  })

  it.each([
    [PrinterType.CnCloudPrint, { printerId: 'p1', deviceId: 'HP' }],
    [PrinterType.LkCloudPrint, { printerId: 'p1', deviceId: 'HP', devicePort: 2, driverName: 'ESC' }],
  ])('sends %s services each page as a PNG, one after another', async (type, options) => {
    const driver = fakeDriver()
    const pages = fakePages()
    await printThrough(target(type, driver), pages, vi.fn())
    expect(pages.calls).toEqual(['images:page:png'])
    expect(driver.doPrintImage).toHaveBeenCalledTimes(3)
    const [first, sent] = driver.doPrintImage.mock.calls[0] as unknown as [{ dataUrl: string }, object]
    expect(first.dataUrl).toMatch(/^data:image\/png;base64,/)
    expect(sent).toEqual(options)
  })
})

describe('exportPages', () => {
  it.each([
    ['PDF', false, 'pdf:false', [/^\d+\.pdf$/]],
    ['PDF', true, 'pdf:true', [/^(\d+)-1\.pdf$/, /^(\d+)-2\.pdf$/]],
    ['IMG', false, 'images:whole:png', [/^\d+\.png$/, /^\d+\.png$/, /^\d+\.png$/]],
    ['IMG', true, 'images:panel:png', [/^\d+-1\.png$/, /^\d+-2\.png$/, /^\d+-3\.png$/]],
  ] as const)('saves %s (separate %s) as the capture asks', async (type, separate, call, names) => {
    const pages = fakePages()
    await exportPages(pages, type, separate)
    expect(pages.calls).toEqual([call])
    expect(saved.map(([, name]) => name)).toEqual(names.map((n) => expect.stringMatching(n)))
    const stamps = new Set(saved.map(([, name]) => name.split(/[-.]/)[0]))
    expect(stamps.size).toBe(1)
  })
})
