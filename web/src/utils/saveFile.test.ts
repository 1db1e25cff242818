import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { installFakeShell } from '@/test/fakeShell'
import { blobToFile, saveExportFile, saveFile, urlToDataUrl } from './saveFile'

let fake: ReturnType<typeof installFakeShell> | undefined
afterEach(() => {
  fake?.remove()
  fake = undefined
  vi.unstubAllGlobals()
})

describe('saving inside the desktop shell', () => {
  const written: { path: string; bytes: Uint8Array }[] = []
  function shellWith(path: string | null, fetchStatus = 200, writeFails = false) {
    written.length = 0
    fake = installFakeShell({
      'plugin:dialog|save': () => path,
      'plugin:fs|write_file': (bytes, options) => {
        if (writeFails) throw new Error('磁盘已满')
        written.push({ path: decodeURIComponent(options.headers['x-path']), bytes })
        return null
      },
      'plugin:http|fetch': () => 7,
      'plugin:http|fetch_send': () => ({ status: fetchStatus, rid: 8 }),
      'plugin:http|fetch_read_body': () => new Uint8Array([1, 2, 3]).buffer,
    })
  }

  it.each([
    ['an address', 'https://127.0.0.1/export-file/c1/x.xlsx', [1, 2, 3]],
    ['a data address', 'data:application/pdf;base64,AAEC', [0, 1, 2]],
    ['bytes', new Uint8Array([5, 6]), [5, 6]],
    ['a blob', new Blob([new Uint8Array([7])]), [7]],
  ])('writes %s and answers the path', async (_, data, bytes) => {
    shellWith('/home/u/x.xlsx')
    expect(await saveFile(data, 'x.xlsx')).toBe('/home/u/x.xlsx')
    expect(written).toEqual([{ path: '/home/u/x.xlsx', bytes: new Uint8Array(bytes) }])
  })

  it('answers empty text when the dialog is cancelled', async () => {
    shellWith(null)
    expect(await saveFile('https://x/a.xlsx', 'a.xlsx')).toBe('')
    expect(await saveExportFile({ fileUrl: 'https://x/a.xlsx', fileName: 'a.xlsx' })).toBe(false)
    expect(written).toEqual([])
  })

  it.each([
    ['the fetch', 404, false, '下载失败(404)'],
    ['the write', 200, true, '磁盘已满'],
  ])('rejects when %s fails', async (_, status, writeFails, message) => {
    shellWith('/tmp/a.xlsx', status, writeFails)
    await expect(saveExportFile({ fileUrl: 'https://x/a.xlsx', fileName: 'a.xlsx' })).rejects.toThrow(message)
  })
})

describe('saving in a browser', () => {
  let clicked: { href: string; download: string }[]
  beforeEach(() => {
    clicked = []
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push({ href: this.href, download: this.download })
    })
  })

  it('fetches an address and offers it under the last segment of its path', async () => {
    const fetched = vi.fn(async () => new Response(new Uint8Array([1])))
    vi.stubGlobal('fetch', fetched)
    expect(await saveFile('https://x/files/%E6%8A%A5%E8%A1%A8.xlsx?t=1')).toBe('报表.xlsx')
    expect(fetched).toHaveBeenCalledWith('https://x/files/%E6%8A%A5%E8%A1%A8.xlsx?t=1')
    expect(clicked).toEqual([{ href: expect.stringMatching(/^blob:/), download: '报表.xlsx' }])
  })

  it('rejects a failed fetch without offering anything', async () => {
    vi.stubGlobal('fetch', async () => new Response('', { status: 500 }))
    await expect(saveFile('https://x/a.xlsx', 'a.xlsx')).rejects.toThrow('下载失败(500)')
    expect(clicked).toEqual([])
  })

  it('never fetches a data address or long text', async () => {
    const fetched = vi.fn()
    vi.stubGlobal('fetch', fetched)
    await saveFile('data:text/plain;base64,QQ==', 'a.txt')
    await saveFile('x'.repeat(2048), 'b.txt')
    expect(fetched).not.toHaveBeenCalled()
    expect(clicked.map((entry) => entry.download)).toEqual(['a.txt', 'b.txt'])
  })
})

describe('file helpers', () => {
  it('reads an address as a data address, naming the failure', async () => {
    vi.stubGlobal('fetch', async () => new Response(new Uint8Array([0, 1, 2]), { headers: { 'Content-Type': 'image/png' } }))
    expect(await urlToDataUrl('https://x/a.png')).toBe('data:image/png;base64,AAEC')
    vi.stubGlobal('fetch', async () => new Response('', { status: 404 }))
    await expect(urlToDataUrl('https://x/b.png')).rejects.toThrow('图片获取失败: 下载失败(404)')
  })

  it('wraps printed output as a dated PDF file', () => {
    const file = blobToFile('%PDF', 'a.pdf')
    expect([file.name, file.type]).toEqual(['a.pdf', 'application/pdf'])
    expect(Date.now() - file.lastModified).toBeLessThan(60000)
  })
})
