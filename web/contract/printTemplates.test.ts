import { beforeAll, describe, expect, it } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { printerApi } from '@/api/system/printer'
import { salesOrdersApi } from '@/api/sales/orders'
import { formatOrdersView, getBizOrdersView } from '@/print/ordersUtils'
import { getTemplate } from '@/print/templates'
import { usePrintStore } from '@/stores/printer'
import { expectRefusal, signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer } from './support/trading'

let goodsId = ''
let storeId = ''

beforeAll(async () => {
  await signInAsAdministrator()
  setActivePinia(createPinia())
  goodsId = await saveBottleAndBoxGoods(
    '打印可乐',
    { price: 1250, market_price: 1300, bid_price: 800 },
    { price: 15000, market_price: 15600, bid_price: 9600 },
  )
  storeId = await saveCustomer({ name: '<b>打印客户</b>' })
})

// Templates and print views through the genuine client library.
describe('print templates', () => {
  it('save a design started from the built-in A4 as a company template the store lists for its kinds', async () => {
    const { _id, ...fromA4 } = getTemplate('a4', 'sales')!
    expect(_id).toBe('a4')
    const id = (await printerApi.saveTemplate({ data: { ...fromA4, orders_type: ['sales', 'receipt'] }, id: '' })).data
    expect(id).toMatch(/^[0-9a-f]{24}$/)
    const store = usePrintStore()
    await store.loadTemplates(true)
    expect(store.getTemplateByType('receipt').map((t) => t._id)).toContain(id)
    expect(store.getTemplate(id).data.panels[0].printElements.length).toBe(fromA4.data.panels[0].printElements.length)
  })

  it('refuse a script naming a refused word, and option values outside the stored fields', async () => {
    const template = getTemplate('a4', 'sales')!
    template.data.panels[0].printElements[0].options.formatter = 'function(){return eval("1")}'
    await expectRefusal(
      printerApi.saveTemplate({ data: { ...template, _id: undefined }, id: '' }),
      '模板「A4」的选项 formatter 含有不允许的内容：eval',
    )
    const id = (await printerApi.saveTemplate({ data: { ...getTemplate('a4', 'sales')!, _id: undefined }, id: '' })).data
    await expectRefusal(printerApi.updateTemplateOptions({ id, data: { data: { stranger: 1 } } }), '模板设置不正确：stranger')
  })
})

describe('print views', () => {
  it('give a sales order as the print record, found by id or by number', async () => {
    const orders = {
      store_id: storeId,
      orders_date: Date.now(),
      orders_no: '',
      orders_goods: [
        {
          goods_id: goodsId,
          goods_name: '打印可乐',
          goods_unit: '瓶',
          goods_cnt: 2,
          goods_price: 1250,
          goods_ori_price: 1250,
          goods_rate: 100,
          total_money: 2500,
        },
      ],
      orders_total_money: 2500,
    }
    const id = (await salesOrdersApi.saveOrders({ data: draft(orders), ordersId: '' })).data
    const view = (await getBizOrdersView('sales', id, { vtype: 'print', vtplId: 'a4' })).data
    const data = formatOrdersView('sales', view)
    expect(data).toMatchObject({ ordersId: id, ordersType: 'sales' })
    expect(data.bizInfo.name).toBe('&lt;b&gt;打印客户&lt;/b&gt;')
    expect(data.ordersDetail.orders_goods[0]).toMatchObject({ goods_price: '12.50', total_money: '25.00' })
    expect(data.ordersDetail.orders_total_money_cn).toBe('贰拾伍元整')
    const byNumber = (await getBizOrdersView('sales', view.orders.orders_no)).data
    expect(byNumber.orders._id).toBe(id)
    await expect(getBizOrdersView('chargeoff', id)).rejects.toThrow('no support type:chargeoff')
  })
})
