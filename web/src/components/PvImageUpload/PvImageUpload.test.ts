import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { uploadFile } from '@/api/storage'
import { useUpload } from '@/hooks/useUpload'
import PvImageUpload from './index.vue'

const cloudUpload = vi.hoisted(() => vi.fn())
vi.mock('@/uni/cloud', () => ({ uniCloud: { uploadFile: cloudUpload } }))
vi.mock('@/stores/user', () => ({ useUserStore: () => ({ userId: 'u1', companyId: 'c1' }) }))
vi.mock('@arco-design/web-vue', async (original) => ({
  ...(await original<typeof import('@arco-design/web-vue')>()),
  Message: { warning: vi.fn(), error: vi.fn() },
}))

const picture = (name: string, size = 10) => new File([new Uint8Array(size)], name, { type: 'image/png' })

beforeEach(() => {
  cloudUpload.mockReset().mockImplementation(async ({ cloudPath }) => ({ success: true, fileID: `https://files/${cloudPath}` }))
})

describe('useUpload', () => {
  it.each([
    ['goods', 'cloud-file/c1/goods/'],
    ['avatar', 'cloud-file/u1/avatar/'],
  ])('puts %s uploads under %s', (type, path) => {
    expect(useUpload({ type }).cloudPath.value).toBe(path)
  })
})

describe('uploadFile', () => {
  it('stores one file after another, each under the folder, its time and its extension', async () => {
    const started: string[] = []
    const finishers: (() => void)[] = []
    cloudUpload.mockImplementation(
      ({ cloudPath }) =>
        new Promise((resolve) => {
          started.push(cloudPath)
          finishers.push(() => resolve({ fileID: cloudPath }))
        }),
    )
    const first = uploadFile({ file: picture('a.PNG'), folder: 'cloud-file/c1/goods/' })
    const second = uploadFile({ file: picture('blob'), folder: 'cloud-file/c1/goods/' })
    await flushPromises()
    expect(started).toHaveLength(1)
    finishers[0]()
    await first
    await vi.waitFor(() => expect(started).toHaveLength(2))
    finishers[1]()
    await second
    expect(started[0]).toMatch(/^cloud-file\/c1\/goods\/\d{13}\.PNG$/)
    expect(started[1]).toMatch(/^cloud-file\/c1\/goods\/\d{13}\.jpg$/)
  })

  it('goes on after a failed upload', async () => {
    cloudUpload.mockRejectedValueOnce(new Error('文件路径不合法'))
    await expect(uploadFile({ file: picture('a.png'), folder: 'x/' })).rejects.toThrow('文件路径不合法')
    await expect(uploadFile({ file: picture('b.png'), folder: 'x/' })).resolves.toMatchObject({
      fileID: expect.stringMatching(/^https/),
    })
  })
})

describe('PvImageUpload', () => {
  let upload: VueWrapper
  afterEach(() => upload.unmount())

  async function choose(file: File, props: Record<string, unknown> = {}) {
    upload = mount(PvImageUpload, { props: { modelValue: ['https://files/old.png'], ...props }, global: { plugins: [ArcoVue] } })
    const input = upload.find('input[type=file]')
    Object.defineProperty(input.element, 'files', { value: [file] })
    await input.trigger('change')
    await flushPromises()
  }

  it('refuses a picture over the size limit', async () => {
    await choose(picture('big.png', 3 * 1024 * 1024))
    await vi.waitFor(() => expect(Message.warning).toHaveBeenCalledWith('文件大小不能超过2.0M'))
    expect(cloudUpload).not.toHaveBeenCalled()
  })

  it('adds the stored address to the bound list', async () => {
    await choose(picture('a.png'), { cloudPath: 'cloud-file/c1/store/' })
    await vi.waitFor(() => expect(upload.emitted('on-success')).toBeTruthy())
    const [list] = upload.emitted('on-success')!.at(-1) as [string[]]
    expect(list).toEqual(['https://files/old.png', expect.stringMatching(/^https:\/\/files\/cloud-file\/c1\/store\/\d+\.png$/)])
    expect(upload.emitted('update:modelValue')!.at(-1)).toEqual([list])
  })
})
