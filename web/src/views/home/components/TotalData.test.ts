import { afterAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'

const api = vi.hoisted(() => ({ getHomeStatsData: vi.fn() }))
vi.mock('@/api/dashboard', () => ({ dashboardApi: api }))

// The count-up asks for a frame and cancels it within one frame callback,
// which the test document's immediate-based frames cannot take.
const frames = new Set<ReturnType<typeof setTimeout>>()
vi.stubGlobal('requestAnimationFrame', (tick: () => void) => {
  const id = setTimeout(() => {
    frames.delete(id)
    tick()
  }, 16)
  frames.add(id)
  return id
})
vi.stubGlobal('cancelAnimationFrame', (id: ReturnType<typeof setTimeout>) => {
  frames.delete(id)
  clearTimeout(id)
})
// A count-up outlives its unmounted card; its next frame must not fire into a torn-down document.
afterAll(() => frames.forEach(clearTimeout))

const { default: TotalData } = await import('./TotalData.vue')

// The decimal part's leading blank is not drawn: it starts an inline block.
const figureOf = (value: Element) => [...value.children].map((part) => part.textContent!.trim()).join('')

/** Each card's title, figure and count line as shown. */
function cardTexts(wrapper: ReturnType<typeof mount>) {
  return wrapper.findAll('.total-data__card').map((card) => ({
    title: card.find('.arco-card-header-title').text(),
    figure: figureOf(card.find('.arco-statistic-value').element),
    count: card.find('.total-data__count').text(),
  }))
}

describe('the home figure cards', () => {
  beforeEach(() => api.getHomeStatsData.mockReset())

  it('count up to the figures in yuan with separators and two decimals', async () => {
    api.getHomeStatsData.mockResolvedValue({
      data: {
        dayData: { orders_total_amount: 12345, orders_total_count: 2 },
        monthData: { orders_total_amount: 1000050, orders_total_count: 7 },
        receiptData: { receipt_total_amount: 8000, receipt_orders_count: 1 },
        paymentData: { payment_total_amount: 5, payment_orders_count: 1 },
      },
    })
    const wrapper = mount(TotalData, { global: { plugins: [ArcoVue] } })
    await vi.waitFor(() => expect(cardTexts(wrapper)[1]!.figure).toBe('10,000.50'))
    await vi.waitFor(() =>
      expect(cardTexts(wrapper)).toEqual([
        { title: '今日销售', figure: '123.45', count: '销售笔数 2' },
        { title: '本月销售', figure: '10,000.50', count: '销售笔数 7' },
        { title: '本月收款', figure: '80.00元', count: '收款笔数 1' },
        { title: '本月付款', figure: '0.05元', count: '付款笔数 1' },
      ]),
    )
    wrapper.unmount()
  })

  it('keep their zeros when the call fails or leaves a figure out', async () => {
    for (const answer of [Promise.reject(new Error('refused')), Promise.resolve({ data: { dayData: {} } })]) {
      answer.catch(() => undefined)
      api.getHomeStatsData.mockReturnValueOnce(answer)
      const wrapper = mount(TotalData, { global: { plugins: [ArcoVue] } })
      await vi.waitFor(() => expect(api.getHomeStatsData).toHaveBeenCalled())
      await Promise.allSettled([answer])
      expect(cardTexts(wrapper).map(({ figure, count }) => [figure, count])).toEqual([
        ['0.00', '销售笔数 0'],
        ['0.00', '销售笔数 0'],
        ['0.00元', '收款笔数 0'],
        ['0.00元', '付款笔数 0'],
      ])
      wrapper.unmount()
    }
  })
})
