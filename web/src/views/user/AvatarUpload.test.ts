import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import AvatarUpload from './AvatarUpload.vue'

const cloudUpload = vi.hoisted(() => vi.fn())
vi.mock('@/uni/cloud', () => ({ uniCloud: { uploadFile: cloudUpload } }))
vi.mock('@/stores/user', () => ({ useUserStore: () => ({ userId: 'u1', companyId: 'c1' }) }))
vi.mock('@arco-design/web-vue', async (original) => ({
  ...(await original<typeof import('@arco-design/web-vue')>()),
  Message: { warning: vi.fn(), error: vi.fn() },
}))

async function choose(size: number) {
  const avatar = mount(AvatarUpload, { global: { plugins: [ArcoVue] } })
  const input = avatar.find('input[type=file]')
  Object.defineProperty(input.element, 'files', { value: [new File([new Uint8Array(size)], 'me.png', { type: 'image/png' })] })
  await input.trigger('change')
  await flushPromises()
  return avatar
}

describe('AvatarUpload', () => {
  beforeEach(() => {
    vi.mocked(Message.error).mockClear()
    cloudUpload.mockReset().mockImplementation(async ({ cloudPath }) => ({ fileID: `https://files/${cloudPath}` }))
  })

  it('stores the picture in the user’s own avatar folder', async () => {
    const avatar = await choose(10)
    await vi.waitFor(() => expect(avatar.emitted('uploaded')).toBeTruthy())
    expect(avatar.emitted('uploaded')![0][0]).toMatch(/^https:\/\/files\/cloud-file\/u1\/avatar\/\d+\.png$/)
  })

  it('adds no message of its own to a failed upload: the request layer has reported it', async () => {
    cloudUpload.mockRejectedValue(new Error('上传文件失败'))
    const avatar = await choose(10)
    await vi.waitFor(() => expect(cloudUpload).toHaveBeenCalled())
    await flushPromises()
    expect(Message.error).not.toHaveBeenCalled()
    expect(avatar.emitted('uploaded')).toBeUndefined()
  })

  it('refuses a picture over 1M', async () => {
    await choose(1048577)
    await vi.waitFor(() => expect(Message.warning).toHaveBeenCalledWith('图片大小不能超过1M'))
    expect(cloudUpload).not.toHaveBeenCalled()
  })
})
