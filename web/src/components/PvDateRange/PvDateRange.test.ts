import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue, { Button } from '@arco-design/web-vue'
import dayjs from 'dayjs'
import PvDateRange from './index.vue'
import { defaultDateRange } from './defaultRange'

describe('PvDateRange', () => {
  beforeEach(() => vi.useFakeTimers({ now: new Date(2026, 2, 15, 10, 30) }))
  afterEach(() => vi.useRealTimers())

  it('defaults to the start of the day 90 days back, not "last90Day"', () => {
    const [start, end] = defaultDateRange()
    expect(dayjs(start).format('YYYY-MM-DD HH:mm:ss')).toBe('2025-12-15 00:00:00')
    expect(dayjs(end).format('YYYY-MM-DD HH:mm:ss.SSS')).toBe('2026-03-15 23:59:59.999')
  })

  it('sets a named range from its button and marks it', async () => {
    const wrapper = mount(PvDateRange, {
      props: { showPicker: false, showList: ['today', 'last7Day'] },
      global: { plugins: [ArcoVue] },
    })
    const buttons = wrapper.findAllComponents(Button)
    expect(buttons.map((b) => b.text())).toEqual(['今日', '近7天'])
    await buttons[1].trigger('click')
    const [range] = wrapper.emitted('change')![0] as [[number, number]]
    expect(dayjs(range[0]).format('YYYY-MM-DD HH:mm')).toBe('2026-03-09 00:00')
    expect(buttons[1].props('type')).toBe('primary')
  })
})
