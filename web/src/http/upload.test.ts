import { beforeAll, describe, expect, it, vi } from 'vitest'
import type { InternalAxiosRequestConfig } from 'axios'
import { tempFilePath } from './cloud'
import { httpInstance } from './instance'
import { uniUploadFile } from './uni-transport'

vi.mock('@arco-design/web-vue', () => ({ Message: { error: vi.fn(), clear: vi.fn() }, Notification: { error: vi.fn() } }))
vi.mock('./progress', () => ({ startProgress: vi.fn(), finishProgress: vi.fn() }))

const sent: InternalAxiosRequestConfig[] = []

beforeAll(() => {
  httpInstance.defaults.adapter = async (config) => {
    sent.push(config)
    config.onUploadProgress?.({ loaded: 1, total: 3, bytes: 1, lengthComputable: true } as never)
    return { data: '', status: 200, statusText: 'OK', headers: {}, config }
  }
})

describe('tempFilePath', () => {
  it.each([
    [undefined, /^temp-cloud-file\/202612\/1797168800020-[0-9a-z]{1,4}\.pdf$/],
    ['temp-print-file', /^temp-print-file\/202612\/1797168800020-[0-9a-z]{1,4}\.pdf$/],
  ])('puts an upload under %s in the month folder', (cloudPath, pattern) => {
    expect(tempFilePath(cloudPath, new Date(1797168800020))).toMatch(pattern)
  })
})

describe('uni.uploadFile', () => {
  const options = {
    url: 'https://127.0.0.1:8791',
    filePath: new Blob(['%PDF']),
    formData: { key: 'temp/a.pdf', success_action_status: 200 },
    header: { 'X-OSS-server-side-encrpytion': 'AES256' },
  }

  it('posts a multipart form with the fields and the file, reporting progress', async () => {
    localStorage.setItem('uni_id_token', 'session-1')
    const progress = vi.fn()
    const result = await new Promise((resolve, reject) => {
      const task = uniUploadFile({ ...options, success: resolve, fail: reject })
      if (!(task instanceof Promise)) task.onProgressUpdate(progress)
    })
    expect(result).toEqual({ data: '', statusCode: 200, header: options.header })
    expect(progress).toHaveBeenCalledWith({ progress: 33, totalBytesSent: 1, totalBytesExpectedToSend: 3 })
    const form = sent.at(-1)?.data as FormData
    expect(form.get('key')).toBe('temp/a.pdf')
    expect(form.get('success_action_status')).toBe('200')
    expect(form.get('file')).toBeInstanceOf(Blob)
    expect(sent.at(-1)?.headers.get('token')).toBe('session-1')
  })

  it('returns a promise of the result without callbacks', async () => {
    await expect(uniUploadFile(options)).resolves.toMatchObject({ statusCode: 200 })
  })
})
