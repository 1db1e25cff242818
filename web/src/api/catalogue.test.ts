import { beforeEach, describe, expect, it, vi } from 'vitest'
import catalogue from '@/test/fixtures/actions.txt?raw'

const calls = vi.hoisted(() => [] as { action: string; data: any; target?: string }[])

vi.mock('@/http', () => {
  const record = (action: string, data: any = {}, options: any = {}) => {
    calls.push({ action, data, target: options.target })
    return Promise.resolve({ code: 0, data: null })
  }
  return {
    http: { get: record, post: record },
    requestV2: (config: any) => {
      calls.push({ action: config.url, data: config.data, target: config.target })
      return Promise.resolve({ result: { code: 0 } })
    },
  }
})

const api = await import('.')

type Module = Record<string, (query?: any) => Promise<unknown>>

const modules = Object.entries(api).filter(([name]) => name.endsWith('Api')) as [string, Module][]

function callOnce(module: Module, fn: string, query: any = {}) {
  calls.length = 0
  module[fn](query)
  return calls[0]
}

describe('request modules', () => {
  beforeEach(() => {
    calls.length = 0
  })

  it('cover exactly the action catalogue, one function per action named after its last segment', async () => {
    const sent = new Set<string>()
    for (const [, module] of modules) {
      for (const fn of Object.keys(module)) {
        const { action } = callOnce(module, fn)
        expect(action.split('/').pop()).toBe(fn)
        sent.add(action)
      }
    }
    const expected = catalogue.split('\n').filter(Boolean)
    expect([...sent].sort()).toEqual([...expected].sort())
  })

  it.each([
    ['salesOrdersApi', 'listOrders', { pageNo: 1 }, { pageNo: 1, origin: 'pc' }],
    ['purchaseRefundApi', 'exportOrders', { ordersIds: ['a'] }, { ordersIds: ['a'], origin: 'pc', version: 'v2' }],
    ['salesRefundApi', 'getOrdersView', { ordersId: 'a', vtplId: 't' }, { ordersId: 'a', vtplId: 't', vtype: 'print' }],
    ['receiptApi', 'getOrdersView', { ordersId: 'a' }, { ordersId: 'a', vtype: 'print' }],
    ['settleApi', 'listStoreSettleStats', { pageNo: 2 }, { pageNo: 2, type: 'store', version: 2 }],
    ['settleApi', 'listSupplierSettleStats', {}, { type: 'supplier', version: 2 }],
    ['supplierApi', 'saveSupplier', { supplierId: '', data: {} }, { supplierId: '', data: {}, version: 'v2' }],
    ['goodsApi', 'saveGoods', { goodsId: 'g', data: {} }, { goodsId: 'g', data: {}, version: 'v2' }],
    ['printerApi', 'savePrinter', { id: 'p', data: {} }, { id: 'p', data: {}, version: 'v2' }],
    ['settingApi', 'saveBillNoSet', { id: 'r', data: {} }, { id: 'r', data: {}, version: 'v2' }],
    ['salesReportApi', 'groupSalesStatsByDate', { startDay: 1, endDay: 2 }, { startDay: 1, endDay: 2, dateType: 'day' }],
    ['loginApi', 'checkScanWxAppQrCode', { sceneId: 's' }, { scene: 'pclogin', sceneId: 's' }],
    ['userApi', 'checkUserName', { value: 'bob' }, { type: 'username', value: 'bob' }],
    ['areaApi', 'listArea', undefined, { tree: true }],
    ['deptApi', 'list', undefined, { tree: true }],
    ['warehouseApi', 'list', undefined, {}],
    ['deliverCommonApi', 'getExpressCompanys', undefined, {}],
  ])('%s.%s sends the fields the action expects', (name, fn, query, data) => {
    const module = (api as unknown as Record<string, Module>)[name]
    calls.length = 0
    module[fn](query)
    expect(calls[0].data).toEqual(data)
  })

  it('sends line formulas to their own cloud function', () => {
    api.dynamicApi.getRowDatas({ rows: [] })
    expect(calls[0]).toEqual({ action: 'dynamic/getRowDatas', data: { rows: [] }, target: 'pelor-common' })
  })
})

describe('reading documents by kind', () => {
  it.each([
    ['sales', 'sales/orders/getOrders', 'sales/orders/getOrdersView'],
    ['sales-refund', 'sales/refund/getOrders', 'sales/refund/getOrdersView'],
    ['purchase', 'purchase/orders/getOrders', 'purchase/orders/getOrdersView'],
    ['purchase-refund', 'purchase/refund/getOrders', 'purchase/refund/getOrdersView'],
    ['receipt', 'finance/receipt/getOrders', 'finance/receipt/getOrdersView'],
    ['payment', 'finance/payment/getOrders', 'finance/payment/getOrdersView'],
  ])('%s reads with %s and prints with %s', async (kind, read, view) => {
    calls.length = 0
    await api.getOrdersByType(kind, { ordersId: 'x' })
    await api.getOrdersViewByType(kind, { ordersId: 'x', vtplId: 't' })
    expect(calls).toEqual([
      { action: read, data: { ordersId: 'x' }, target: undefined },
      { action: view, data: { ordersId: 'x', vtplId: 't', vtype: 'print' }, target: undefined },
    ])
  })

  it.each(['chargeoff', 'stock', '', 'toString', '__proto__'])('refuses the kind %j without calling the cloud', async (kind) => {
    calls.length = 0
    await expect(api.getOrdersByType(kind, { ordersId: 'x' })).rejects.toThrow(new Error('no support type:' + kind))
    await expect(api.getOrdersViewByType(kind, { ordersId: 'x' })).rejects.toThrow(new Error('no support type:' + kind))
    expect(calls).toEqual([])
  })
})
