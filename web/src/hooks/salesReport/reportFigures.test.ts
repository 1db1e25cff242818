import { describe, expect, it } from 'vitest'
import { detailFigures, detailSections, summaryCards } from './reportFigures'

const COST = { total_cost_amount: 60000, total_profit_amount: 40000, total_profit_rate: 40 }
const NET = { total_amount: 100000, total_count: 12.5 }

describe('target report cards', () => {
  it('reads the line figures of a goods report', () => {
    const summary = { sales_amount: 120050, sales_count: 15, refund_amount: 20050, refund_count: 2.5, ...NET, ...COST }
    expect(summaryCards('goods', summary)).toEqual([
      { title: '销售总额', value: 1200.5, note: '销售数量 15' },
      { title: '退货总额', value: 200.5, note: '退货数量 2.5' },
      { title: '销售净额', value: 1000, suffix: '元', note: '单量合计12.5' },
      { title: '销售毛利', value: 400, suffix: '元', note: '成本金额 600.00', gauge: 0.4 },
    ])
  })

  it('reads the document figures of a customer or member report', () => {
    const orders = (amount: number, count: number) => ({ orders_amount: amount, orders_count: count, discount_amount: 5 })
    const summary = { orders: orders(110000, 3), refund: orders(10000, 1), ...NET, ...COST }
    expect(summaryCards('orders', summary).slice(0, 2)).toEqual([
      { title: '销售总额', value: 1100, note: '销售单数 3' },
      { title: '退货总额', value: 100, note: '退货单数 1' },
    ])
  })

  it.each(['goods', 'orders'] as const)('an empty %s summary gives zeros and a hidden profit', (shape) => {
    const cards = summaryCards(shape, {})
    expect(cards.slice(0, 3).map((card) => card.value)).toEqual([0, 0, 0])
    expect(cards.map((card) => card.note)).toEqual(
      shape === 'goods'
        ? ['销售数量 0', '退货数量 0', '单量合计0', '成本金额 -']
        : ['销售单数 0', '退货单数 0', '单量合计0', '成本金额 -'],
    )
    // Without cost figures the profit card shows "-" and no gauge.
    expect(cards[3]).toMatchObject({ value: undefined, gauge: undefined })
  })
})

describe('figures dialog', () => {
  const texts = (sections: ReturnType<typeof detailSections>) =>
    sections.map(({ title, list, items }) => [title, list, items.map(({ label, value }) => `${label} ${value}`)])

  it('shows document figures in the orders view', () => {
    const row = {
      orders: { orders_amount: 110000, orders_count: 3, discount_amount: 1000, extentfee_amount: 500 },
      refund: { orders_amount: 10000, orders_count: 1, discount_amount: 0, extentfee_amount: 0 },
      total_goods_amount: 100500,
      total_discount_amount: 1000,
      total_extentfee_amount: 500,
      total_amount: 100000,
      ...COST,
      total_profit_amount: 40000.5,
    }
    expect(texts(detailSections('orders', detailFigures(row)))).toEqual([
      ['销售金额', 'orders', ['销售金额 1100.00', '销售单量 3', '销售优惠 10.00', '其他费用 5.00']],
      ['退货金额', 'refund', ['退货金额 100.00', '退货单量 1', '退货优惠 0.00', '退货费用 0.00']],
      ['销售净额', undefined, ['商品合计 1005.00', '优惠合计 10.00', '其他费用 5.00', '金额合计 1000.00']],
      ['销售毛利', undefined, ['成本金额 600.00', '毛利额 400.005', '毛利率 40.00%']],
    ])
  })

  it('shows line figures in the goods view', () => {
    const row = { sales_amount: 120000, sales_count: 15, refund_amount: 20000, refund_count: 2, ...NET }
    expect(texts(detailSections('goods', detailFigures(row)))).toEqual([
      ['销售金额', 'orders', ['销售金额 1200.00', '销售数量 15']],
      ['退货金额', 'refund', ['退货金额 200.00', '退货数量 2']],
      ['销售净额', undefined, ['净额合计 1000.00', '数量合计 12.5']],
      ['销售毛利', undefined, ['成本金额 -', '毛利额 -', '毛利率 -']],
    ])
  })

  it('starts a row without document figures at zero', () => {
    const [sold, returned] = detailSections('orders', detailFigures({ total_amount: 5 }))
    expect(sold.items.map((item) => item.value)).toEqual(['0.00', '0', '0.00', '0.00'])
    expect(returned.items.map((item) => item.value)).toEqual(['0.00', '0', '0.00', '0.00'])
  })
})
