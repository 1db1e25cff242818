import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'

const api = vi.hoisted(() => ({ createSceneQrCode: vi.fn(), getScene: vi.fn() }))
vi.mock('@/api/common', () => ({ commonApi: api }))

const { default: SceneQrcodeBox } = await import('./index.vue')

function mountBox() {
  return mount(SceneQrcodeBox, { props: { type: 'local', options: { a: 1 }, watch: true }, global: { plugins: [ArcoVue] } })
}
type Box = { load: () => Promise<void>; close: () => void }

describe('SceneQrcodeBox', () => {
  beforeEach(() => {
    vi.useFakeTimers()
    vi.resetAllMocks()
    api.createSceneQrCode.mockResolvedValue({ data: { sceneId: 's1', qrcode: 'data:image/png;base64,AA' } })
  })
  afterEach(() => vi.useRealTimers())

  it('polls until completed and reports the result once', async () => {
    api.getScene
      .mockResolvedValueOnce({ data: { state: 0 } })
      .mockResolvedValueOnce({ data: { state: 1 } })
      .mockResolvedValue({ data: { state: 9, data: { name: '门店' } } })
    const wrapper = mountBox()
    await (wrapper.vm as unknown as Box).load()
    expect(api.createSceneQrCode).toHaveBeenCalledWith({ scene: 'local', data: { a: 1 } })
    expect(wrapper.emitted('on-init')![0][0]).toMatchObject({ sceneId: 's1', state: 0 })
    await vi.advanceTimersByTimeAsync(1500)
    await vi.advanceTimersByTimeAsync(1500)
    expect(wrapper.text()).toContain('已扫描二维码，请下一步')
    await vi.advanceTimersByTimeAsync(1500 * 5)
    expect(api.getScene).toHaveBeenCalledTimes(3)
    expect(api.getScene).toHaveBeenCalledWith({ scene: 'local', sceneId: 's1' })
    expect(wrapper.emitted('on-complate')).toHaveLength(1)
    expect(wrapper.emitted('on-complate')![0][0]).toMatchObject({ state: 9, data: { name: '门店' } })
  })

  it('stops on an invalid scene and offers a retry', async () => {
    api.getScene.mockResolvedValue({ data: { state: -1, message: '二维码已失效' } })
    const wrapper = mountBox()
    await (wrapper.vm as unknown as Box).load()
    await vi.advanceTimersByTimeAsync(1500 * 5)
    expect(api.getScene).toHaveBeenCalledTimes(1)
    expect(wrapper.text()).toContain('二维码失效 点击重试')
    expect(wrapper.find('img').exists()).toBe(false)
  })

  it('stops when closed, even with a poll under way', async () => {
    let answer!: (v: unknown) => void
    api.getScene.mockReturnValueOnce(new Promise((resolve) => (answer = resolve))).mockResolvedValue({ data: { state: 0 } })
    const wrapper = mountBox()
    const box = wrapper.vm as unknown as Box
    await box.load()
    await vi.advanceTimersByTimeAsync(1500)
    box.close()
    answer({ data: { state: 9 } })
    await vi.advanceTimersByTimeAsync(1500 * 5)
    expect(api.getScene).toHaveBeenCalledTimes(1)
    expect(wrapper.emitted('on-complate')).toBeUndefined()
  })

  it('reports a failed creation', async () => {
    api.createSceneQrCode.mockRejectedValue(new Error(''))
    const wrapper = mountBox()
    await (wrapper.vm as unknown as Box).load()
    expect(wrapper.emitted('on-error')![0][0]).toMatchObject({ state: -1, message: '获取二维码失败' })
  })
})
