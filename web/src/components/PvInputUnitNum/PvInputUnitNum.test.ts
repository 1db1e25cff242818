import { describe, expect, it } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import PvInputUnitNum from './index.vue'

const unitList = [
  { unit: '瓶', scale: 1 },
  { unit: '箱', scale: 12 },
]

// A parent bound with v-model: what the input emits comes back as its value.
function mountBound(modelValue: number) {
  const wrapper = mount(PvInputUnitNum, {
    global: { plugins: [ArcoVue] },
    props: {
      modelValue,
      unitList,
      'onUpdate:modelValue': (next: number) => void wrapper.setProps({ modelValue: next }),
    },
  })
  return wrapper
}

const shown = (wrapper: ReturnType<typeof mountBound>) =>
  wrapper.findAll('input').map((input) => (input.element as HTMLInputElement).value)

async function typeBoxes(wrapper: ReturnType<typeof mountBound>, boxes: number) {
  const input = wrapper.findAll('input')[0]
  await input.setValue(String(boxes))
  await input.trigger('blur')
  await flushPromises()
}

describe('PvInputUnitNum', () => {
  it.each([
    { what: 'set 72, type 60, set 72 from outside', start: 72, typed: 5, outside: [72], boxes: '6' },
    { what: 'typed 72, set 60 then 72 from outside', start: 60, typed: 6, outside: [60, 72], boxes: '6' },
    { what: 'typed 72, set 60 from outside', start: 60, typed: 6, outside: [60], boxes: '5' },
  ])('shows a value set from outside: $what', async ({ start, typed, outside, boxes }) => {
    const wrapper = mountBound(start)
    await flushPromises()
    await typeBoxes(wrapper, typed)
    expect(wrapper.props('modelValue')).toBe(typed * 12)
    for (const next of outside) {
      await wrapper.setProps({ modelValue: next })
      await flushPromises()
    }
    expect(shown(wrapper)).toEqual([boxes, '0'])
  })
})
