import { describe, expect, it } from 'vitest'
import type { OrdersView } from '@/api/types'
import { formatOrdersView } from './ordersUtils'

const view = (orders: Record<string, any>, rest: Partial<OrdersView> = {}): OrdersView => ({
  company: { name: '本公司' },
  orders: { _id: 'o1', orders_no: 'XS1', ...orders },
  themeSet: {},
  ...rest,
})

describe('formatOrdersView', () => {
  it('shows sales lines in yuan, with the original price and rate falling back', () => {
    const data = formatOrdersView(
      'sales',
      view({
        orders_goods: [{ goods_name: '笔', goods_price: 1250, goods_ori_price: 0, total_money: 2500 }],
        orders_total_money: 2500,
      }),
    )
    expect(data.ordersDetail.orders_goods[0]).toMatchObject({
      goods_price: '12.50',
      goods_ori_price: '12.50',
      total_money: '25.00',
      total_ori_money: '25.00',
      goods_rate: '100.00',
    })
    expect(data.ordersDetail.orders_total_money_cn).toBe('贰拾伍元整')
    expect(data).toMatchObject({ ordersId: 'o1', ordersNo: 'XS1', ordersType: 'sales' })
  })

  it('fills the trade totals from their fallbacks and absent money as 0', () => {
    const detail = formatOrdersView(
      'purchase',
      view({
        orders_goods_count: 3,
        orders_total_money: 1000,
        orders_extend_fees: [{ name: '运费', fee: 500 }],
        orders_remark: '旧备注',
      }),
    ).ordersDetail
    expect(detail).toMatchObject({
      goods_total_count: 3,
      goods_total_money: '10.00',
      settle_money: '0.00',
      orders_extend_fees: [{ name: '运费', fee: '5.00' }],
      remark: '旧备注',
      approved_uname: '',
    })
    expect(detail.orders_goods).toEqual([])
    expect(detail.goods_ori_price).toBeUndefined()
  })

  it.each([
    [1250, '12.50', '壹拾贰元伍角'],
    [10000, '100.00', '壹佰元整'],
  ])('gives a receipt of %s cents the amount %s and %s', (cents, text, capitals) => {
    const detail = formatOrdersView('receipt', view({ actual_money: cents, settle_type: 60 })).ordersDetail
    expect(detail).toMatchObject({ actual_money: text, actual_money_cn: capitals, settle_type_text: '余额调整' })
    expect(detail.orders_goods).toBeUndefined()
  })

  it('takes the party from the view, else the customer, else the supplier', () => {
    expect(formatOrdersView('purchase', view({ supplier: { name: '供方' } })).bizInfo).toEqual({ name: '供方' })
    expect(formatOrdersView('sales', view({ store: { name: '客' } }, { bizInfo: { name: '视图' } })).bizInfo).toEqual({
      name: '视图',
    })
  })

  it('escapes every string once, so markup in the document prints as text', () => {
    const data = formatOrdersView(
      'sales',
      view(
        { remark: '<b>"a" & \'b\'</b>', orders_goods: [{ goods_name: '<img src=x onerror=alert(1)>' }] },
        { bizInfo: { name: '<script>x</script>', tags: ['<i>'] }, company: { name: 'A&amp;B' } },
      ),
    )
    expect(data.ordersDetail.remark).toBe('&lt;b&gt;&quot;a&quot; &amp; &#39;b&#39;&lt;/b&gt;')
    expect(data.ordersDetail.orders_goods[0].goods_name).toBe('&lt;img src=x onerror=alert(1)&gt;')
    expect(data.bizInfo).toEqual({ name: '&lt;script&gt;x&lt;/script&gt;', tags: ['&lt;i&gt;'] })
    expect(data.company.name).toBe('A&amp;amp;B')
  })
})
