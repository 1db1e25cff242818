import { afterEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import PvInputNumber from './index.vue'

function mountInput(modelValue: number | string | null, decimal?: number) {
  return mount(PvInputNumber, {
    props: { modelValue, ...(decimal === undefined ? {} : { decimal }) },
    global: { plugins: [ArcoVue] },
  })
}

describe('PvInputNumber', () => {
  afterEach(() => vi.useRealTimers())

  it.each([
    [3.14159, undefined, '3.14'],
    [2.5, 0, '3'],
    ['', undefined, ''],
    [null, undefined, ''],
  ])('shows %s with %s decimals as %s', (value, decimal, text) => {
    expect(mountInput(value, decimal).find('input').element.value).toBe(text)
  })

  it('empties on focus and restores the old text when left empty', async () => {
    const wrapper = mountInput(7.5)
    const input = wrapper.find('input')
    await input.trigger('focus')
    expect(input.element.value).toBe('')
    expect(input.attributes('placeholder')).toBe('7.5')
    await input.trigger('blur')
    expect(input.element.value).toBe('7.5')
    expect(wrapper.emitted('update:modelValue')).toBeUndefined()
    expect(wrapper.emitted('change')).toBeUndefined()
  })

  it('reports a typed number rounded, then change and blur', async () => {
    vi.useFakeTimers()
    const wrapper = mountInput(1)
    const input = wrapper.find('input')
    await input.trigger('focus')
    await input.setValue('3.14159')
    await input.trigger('blur')
    expect(wrapper.emitted('update:modelValue')).toEqual([[3.14]])
    await vi.runAllTimersAsync()
    expect(wrapper.emitted('change')).toEqual([[3.14]])
    expect(wrapper.emitted('blur')).toEqual([[3.14]])
  })
})
