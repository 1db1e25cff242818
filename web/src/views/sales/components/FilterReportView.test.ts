import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import dayjs from 'dayjs'
import { clickButton, typeInto } from '@/test/dom'
import FilterReportView from './FilterReportView.vue'

const NINETY_DAYS = { startDay: dayjs('2025-12-15 00:00').valueOf(), endDay: dayjs('2026-03-15 23:59:59.999').valueOf() }
let wrapper: VueWrapper

const mountBar = (props: Record<string, unknown> = {}) => {
  wrapper = mount(FilterReportView, { props, global: { plugins: [ArcoVue] }, attachTo: document.body })
  return wrapper
}

describe('the report filter bar', () => {
  beforeEach(() => vi.useFakeTimers({ now: new Date(2026, 2, 15, 10, 30), toFake: ['Date'] }))
  afterEach(() => {
    vi.useRealTimers()
    wrapper.unmount()
  })

  it('searches the last 90 days with the keyword, and the reset puts both back and searches', async () => {
    const bar = mountBar({ showKeyword: true })
    await typeInto('输入关键词查询', '苹果')
    await clickButton('查询')
    expect(bar.emitted('search')![0]).toEqual([{ keyword: '苹果', ...NINETY_DAYS }])

    ;(bar.vm as unknown as { setForm: (given: object) => void }).setForm({ startDay: 1000, endDay: 2000 })
    await clickButton('重置')
    expect(bar.emitted('search')![1]).toEqual([{ keyword: '', ...NINETY_DAYS }])
  })

  it('shows the keyword box on the overview only', () => {
    expect(mountBar().find('input[placeholder="输入关键词查询"]').exists()).toBe(false)
    wrapper.unmount()
    expect(mountBar({ showKeyword: true }).find('input[placeholder="输入关键词查询"]').exists()).toBe(true)
  })

  it('takes dates given by another screen only when both ends are given, and exports with the filter', async () => {
    const bar = mountBar()
    const exposed = bar.vm as unknown as { setForm: (given: object) => void }
    exposed.setForm({ startDay: 1000 })
    await clickButton('导出报表')
    expect(bar.emitted('on-export')![0]).toEqual([{ keyword: '', ...NINETY_DAYS }])

    exposed.setForm({ startDay: 1000, endDay: 2000 })
    await clickButton('导出报表')
    expect(bar.emitted('on-export')![1]).toEqual([{ keyword: '', startDay: 1000, endDay: 2000 }])
  })
})
