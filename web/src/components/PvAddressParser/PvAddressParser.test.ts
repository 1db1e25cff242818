import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import PvAddressParser from './index.vue'

const readText = vi.fn<() => Promise<string>>()
Object.defineProperty(navigator, 'clipboard', { value: { readText }, configurable: true })

function mountParser(props: Record<string, unknown> = {}) {
  return mount(PvAddressParser, { props: { viewType: 'textarea', ...props }, global: { plugins: [ArcoVue, ArcoVueIcon] } })
}

describe('PvAddressParser', () => {
  beforeEach(() => {
    readText.mockReset()
    vi.restoreAllMocks()
  })

  it('recognises the raw clipboard text when the field is empty', async () => {
    readText.mockResolvedValue('王五 13900001111 北京市朝阳区建国路88号A&B座')
    const wrapper = mountParser({ autoClear: true })
    await wrapper.find('button').trigger('click')
    await vi.waitFor(() => expect(wrapper.emitted('submit')).toBeTruthy())
    expect(wrapper.emitted('submit')![0][0]).toMatchObject({ name: '王五', mobile: '13900001111', details: '建国路88号A&B座' })
    expect(wrapper.emitted('update:modelValue')!.at(-1)).toEqual([''])
  })

  it('asks for a paste by hand when the clipboard cannot be read', async () => {
    const warning = vi.spyOn(Message, 'warning').mockImplementation(() => ({}) as never)
    readText.mockRejectedValue(new DOMException('denied', 'NotAllowedError'))
    const wrapper = mountParser()
    await wrapper.find('button').trigger('click')
    await flushPromises()
    expect(warning).toHaveBeenCalledWith('无法读取剪贴板，请手动粘贴到输入框后再识别')
    expect(wrapper.emitted('submit')).toBeUndefined()
  })
})
