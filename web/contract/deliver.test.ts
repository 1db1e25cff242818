import { beforeAll, describe, expect, it } from 'vitest'
import { deliverAddressApi } from '@/api/deliver/address'
import { deliverCommonApi } from '@/api/deliver/common'
import { deliverOrdersApi } from '@/api/deliver/orders'
import { deliverTemplateApi } from '@/api/deliver/template'
import { expressApi } from '@/api/extends/express'
import { marketApi } from '@/api/extends/market'
import { thridpartyApi } from '@/api/extends/thridparty'
import { salesOrdersApi } from '@/api/sales/orders'
import { config } from '@/config'
import { rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'
import { draft, saveBottleAndBoxGoods, saveCustomer } from './support/trading'

interface Logistics {
  calls: { operation: string; body: any }[]
  waybills: { waybillCode: string; token: string }[]
  cancels: { cpCode: string; waybillCodes: string[] }[]
}
const logistics = (globalThis as unknown as { __contractLogistics: Logistics }).__contractLogistics

const TOKEN = 'contract-cn-token-7788'
const receiver = {
  contact: '张三',
  mobile: '13900000000',
  telephone: '',
  regions: ['湖北省', '武汉市', '洪山区'],
  regioncode: '420111',
  address: '珞喻路100号',
}
let salesId = ''
let templateId = ''

beforeAll(async () => {
  await signInAsAdministrator()
  const goodsId = await saveBottleAndBoxGoods('发货可乐', { price: 250 }, { price: 2800 })
  const storeId = await saveCustomer({ name: '发货客户' })
  const line = { goods_id: goodsId, goods_name: '发货可乐', goods_unit: '瓶', goods_cnt: 2, goods_price: 250, total_money: 500 }
  const data = { store_id: storeId, orders_date: Date.now(), orders_no: '', orders_goods: [line], orders_total_money: 500 }
  salesId = (await salesOrdersApi.saveOrders({ data: draft(data), ordersId: '' })).data
  await salesOrdersApi.approvedOrders({ ordersId: salesId })
})

// Sender addresses, express templates and the settings, as their pages send them.
describe('delivery set-up', () => {
  it('keeps a sender address with only a fixed line and refuses one without a number', async () => {
    const address = { contact: '王五', mobile: '', telephone: '027-12345678', regions: ['浙江省', '杭州市', '西湖区'] }
    const form = { ...address, regioncode: '330106', address: '文三路1号', state: 1 }
    await expectRefusal(deliverAddressApi.saveAddress({ data: { ...form, telephone: '' }, id: '' }), '手机号或电话号必填一个')
    const senderId = (await deliverAddressApi.saveAddress({ data: form, id: '' })).data
    const picked = rowsOf((await deliverAddressApi.listAddress({ keyword: '', pageSize: 50, simple: true })).data)
    expect(picked.find((row) => row._id === senderId)?.addressfull).toBe('浙江省 杭州市 西湖区 文三路1号')

    const companies = rowsOf((await deliverCommonApi.getExpressCompanys()).data)
    expect(companies).toHaveLength(20)
    const waybills = rowsOf((await deliverCommonApi.getWaybillTemplates({ cpCode: 'yunda' })).data)
    const express = {
      name: '',
      cp_code: 'yunda',
      waybill: waybills[0],
      sender_id: senderId,
      printer_id: 'cainiao-default',
      state: 1,
    }
    await expectRefusal(deliverTemplateApi.saveTemplate({ data: express, id: '' }), '请输入模板名称')
    templateId = (await deliverTemplateApi.saveTemplate({ data: { ...express, name: '韵达标准' }, id: '' })).data
    const [row] = rowsOf((await deliverTemplateApi.listTemplate({ keyword: '韵达', state: 1, pageSize: 50 })).data)
    expect(row).toMatchObject({ cp_name: '韵达快递', sender_address: '王五 浙江省 杭州市 西湖区 文三路1号' })
  })

  it('seal the token: never answered, kept when saved empty, granted by the callback', async () => {
    const channel = {
      code: 'yunda',
      partnerId: 'P1',
      partnerKey: 'contract-partner-key',
      partnerSecret: 'contract-partner-secret',
    }
    await marketApi.updateApplyAppSet({ appId: 'deliver', data: { useMode: 'cainiao', cnToken: TOKEN, useChannels: [channel] } })
    const { data: shown } = await marketApi.getApplyApp({ appId: 'deliver' })
    expect(shown.app_info.name).toBe('Vantro打单')
    expect(shown.options.cnToken).toBe('')
    expect(JSON.stringify(shown)).not.toMatch(/contract-cn-token|contract-partner/)
    await marketApi.updateApplyAppSet({ appId: 'deliver', data: { ...shown.options } })
    expect(rowsOf((await expressApi.getUseChannels()).data).map((c) => c.code)).toEqual(['yunda', 'ems'])
    expect(logistics.calls.at(-1)).toMatchObject({ operation: 'subscriptions', body: { token: TOKEN } })

    const callback = { appkey: config.deliver.cainiao.appKey, accessCode: 'AC-1', ext: 'deliver' }
    await expectRefusal(thridpartyApi.doCallbackByCainiao({ data: { ...callback, ext: 'other' } }), '应用授权信息不正确')
    await thridpartyApi.doCallbackByCainiao({ data: callback })
    await expressApi.getUseChannels()
    expect(logistics.calls.at(-1)).toMatchObject({ operation: 'subscriptions', body: { token: 'TOKEN-AC-1' } })
    await marketApi.updateApplyAppSet({ appId: 'deliver', data: { ...shown.options, cnToken: TOKEN } })
  })
})

// Delivery documents from a sales order to printed waybills.
describe('delivery documents', () => {
  it('come from sales orders, take waybills once, and give them back', async () => {
    const item = { ordersId: salesId, ordersNo: '', deliverDate: Date.now(), bizInfo: receiver, remark: '' }
    const [id] = (await deliverOrdersApi.createOrdersByWith({ datas: [item], type: 'sales' })).data
    const sales = (await salesOrdersApi.getOrders({ ordersId: salesId })).data
    expect(sales.deliver_orders_ids).toEqual([id])

    const request = {
      waybillId: templateId,
      printerId: 'cainiao-default',
      deviceId: '',
      channelId: '',
      senderId: '',
      forceAgain: false,
    }
    await expectRefusal(deliverOrdersApi.deployOrders({ ordersId: id, data: request }), '单据未审核，不能打印快递单')
    await deliverOrdersApi.approvedOrders({ ordersId: id })
    const first = (await deliverOrdersApi.deployOrders({ ordersId: id, data: request })).data
    expect(first.express_rets).toHaveLength(1)
    expect(first.express_rets[0]).toMatchObject({
      cpCode: 'yunda',
      cpName: '韵达快递',
      printData: { signature: expect.any(String) },
    })
    expect(logistics.waybills.at(-1)?.token).toBe(TOKEN)
    const again = (await deliverOrdersApi.deployOrders({ ordersId: id, data: request })).data
    expect(again.express_rets).toEqual(first.express_rets)

    const cancelsBefore = logistics.cancels.length
    const renewed = (await deliverOrdersApi.deployOrders({ ordersId: id, data: { ...request, forceAgain: true } })).data
    expect(renewed.express_rets).toHaveLength(2)
    expect(renewed.express_rets[0]).toEqual(first.express_rets[0])
    expect(renewed.express_no).toBe(renewed.express_rets[1].waybillCode)
    expect(logistics.cancels).toHaveLength(cancelsBefore)

    const { cpCode, waybillCode } = renewed.express_rets[1]
    await deliverOrdersApi.deleteOrdersExpress({ ordersId: id, data: { cpCode, waybillCode } })
    const stored = (await deliverOrdersApi.getOrders({ ordersId: id })).data
    expect(stored.express_rets).toEqual(first.express_rets)
    await deliverOrdersApi.completeOrders({ ordersId: id })
    expect(rowsOf((await deliverOrdersApi.listOrders({ pageNo: 1, pageSize: 20, ordersIds: [salesId] })).data)[0].state).toBe(9)
  })

  it('entered by hand keep what an edit does not carry, and void', async () => {
    await expectRefusal(
      deliverOrdersApi.saveOrders({ data: { rec_man: { ...receiver, contact: '' }, goods_name: '箱子' } }),
      '收件信息：联系人不能为空',
    )
    const form = { orders_date: Date.now(), rec_man: receiver, goods_name: '箱子', weight: 0.5, volume: 0, remark: '' }
    const id = (await deliverOrdersApi.saveOrders({ data: form, id: '' })).data
    await deliverOrdersApi.saveOrders({ data: { ...form, remark: '改' }, id })
    const stored = (await deliverOrdersApi.getOrders({ ordersId: id })).data
    expect(stored).toMatchObject({
      remark: '改',
      goods_name: '箱子',
      rec_man: { addressfull: '湖北省 武汉市 洪山区 珞喻路100号' },
    })
    await deliverOrdersApi.deleteOrders({ ordersId: id })
    await expectRefusal(deliverOrdersApi.getOrders({ ordersId: id }), '单据不存在')
  })
})
