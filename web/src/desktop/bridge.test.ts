import { createHash } from 'node:crypto'
import { afterEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell } from '@/test/fakeShell'
import { closeWindow, minimizeWindow, toggleMaximize } from './window'
import { dataUrlToBytes, downloadFile, downloadImage, downloadUrl } from './download'
import { printHtml2 } from './print'
import { buildPrintPage } from './printPage'

let fake: ReturnType<typeof installFakeShell> | undefined
afterEach(() => fake?.remove())

describe('window operations', () => {
  it.each([toggleMaximize, minimizeWindow, closeWindow])('%o throws outside the shell', async (op) => {
    await expect(op()).rejects.toThrow('该环境不支持')
  })

  it('names the current window', async () => {
    fake = installFakeShell({ 'plugin:window|minimize': () => null })
    await minimizeWindow()
    expect(fake.invoke).toHaveBeenCalledWith('plugin:window|minimize', { label: 'main' }, undefined)
  })
})

describe('saving files', () => {
  const written: { path: string; bytes: Uint8Array }[] = []
  function shellWith(path: string | null, overrides: Record<string, (a: any, o?: any) => unknown> = {}) {
    written.length = 0
    fake = installFakeShell({
      'plugin:dialog|save': (args) => {
        expect(args.options.filters[0].extensions).toEqual(['pdf', 'jpeg', 'jpg', 'png', 'xlsx', 'csv', 'xls'])
        return path
      },
      'plugin:fs|write_file': (bytes, options) => {
        written.push({ path: decodeURIComponent(options.headers['x-path']), bytes })
        return null
      },
      'plugin:http|fetch': () => 7,
      'plugin:http|fetch_send': () => ({ status: 200, rid: 8 }),
      'plugin:http|fetch_read_body': () => new Uint8Array([1, 2, 3]).buffer,
      ...overrides,
    })
  }

  it('downloads a URL through the shell and answers the path', async () => {
    shellWith('/tmp/a.xlsx')
    expect(await downloadUrl('https://x/a.xlsx', 'a.xlsx')).toBe('/tmp/a.xlsx')
    expect(written).toEqual([{ path: '/tmp/a.xlsx', bytes: new Uint8Array([1, 2, 3]) }])
  })

  it.each(['static/excel/goods-template.xlsx', `${location.origin}/static/excel/goods-template.xlsx`])(
    "reads the app's own file %s from its origin, which the shell's HTTP client does not serve",
    async (url) => {
      shellWith('/tmp/t.xlsx')
      const fetched = vi.fn(async () => new Response(new Uint8Array([4, 5])))
      vi.stubGlobal('fetch', fetched)
      try {
        expect(await downloadUrl(url, '导入商品模板.xlsx')).toBe('/tmp/t.xlsx')
      } finally {
        vi.unstubAllGlobals()
      }
      expect(fetched).toHaveBeenCalledWith(url)
      expect(fake!.invoke.mock.calls.map(([cmd]) => cmd)).toEqual(['plugin:dialog|save', 'plugin:fs|write_file'])
      expect(written).toEqual([{ path: '/tmp/t.xlsx', bytes: new Uint8Array([4, 5]) }])
    },
  )

  it.each([downloadUrl, downloadImage])('answers empty text and writes nothing when cancelled', async (op) => {
    shellWith(null)
    expect(await op('data:image/png;base64,AAEC', 'a.png')).toBe('')
    expect(written).toEqual([])
  })

  it.each([
    ['a failed write', { 'plugin:fs|write_file': () => Promise.reject('forbidden path: /x') }, 'forbidden path'],
    ['an HTTP error', { 'plugin:http|fetch_send': () => ({ status: 404, rid: 8 }) }, '404'],
  ])('reports %s to the caller', async (_, overrides, message) => {
    shellWith('/x', overrides)
    await expect(downloadUrl('https://x/a', 'a')).rejects.toThrow(message)
  })

  it('writes bytes in hand', async () => {
    shellWith('/tmp/b.pdf')
    expect(await downloadFile(new Uint8Array([9]), 'b.pdf')).toBe('/tmp/b.pdf')
    expect(written[0].bytes).toEqual(new Uint8Array([9]))
  })

  it.each([
    ['data:image/png;base64,AAEC', [0, 1, 2]],
    ['data:application/pdf;base64,AAEC', [0, 1, 2]],
    ['data:text/csv,a%2Cb', [97, 44, 98]],
  ])('decodes the data address %s', (url, bytes) => {
    expect(dataUrlToBytes(url)).toEqual(new Uint8Array(bytes))
  })
})

describe('printing', () => {
  it('closes an open print window before opening the next', async () => {
    const calls: string[] = []
    fake = installFakeShell({
      'plugin:window|get_all_windows': () => ['main', 'printWindow'],
      'plugin:window|close': (a) => calls.push(`close ${a.label}`),
      'plugin:webview|create_webview_window': (a) => calls.push(`open ${a.options.label} ${a.options.title}`),
      'plugin:event|listen': () => 1,
    })
    await printHtml2('<p>x</p>')
    expect(calls).toEqual(['close printWindow', 'open printWindow 打印窗口'])
  })

  it('places the fragment in the print page', () => {
    const page = buildPrintPage('<div class="hiprint-printPaper">$& 单据</div>')
    expect(page).toContain('<title>打印模板预览</title>')
    expect(page).toContain('<div class="hiprint-printPaper">$& 单据</div>')
    expect(page).toContain('static/css/print-lock.css?v=2')
  })

  it('admits only its own script, by hash', () => {
    const page = buildPrintPage('<img src=x onerror="alert(1)"><script>alert(2)</script>')
    const policy = page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)?.[1]
    const own = page.slice(page.lastIndexOf('<script>') + '<script>'.length)
    const script = own.slice(0, own.indexOf('</script>'))
    const hash = createHash('sha256').update(script).digest('base64')
    expect(policy).toBe(`script-src 'sha256-${hash}'`)
    expect(page.indexOf('Content-Security-Policy')).toBeLessThan(page.indexOf('<script>'))
  })
})
