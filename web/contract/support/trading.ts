import { goodsApi } from '@/api/goods'
import { warehouseApi } from '@/api/stock/warehouse'
import { storeApi } from '@/api/store'
import type { Customer, Supplier } from '@/api/store/types'
import { supplierApi } from '@/api/supplier'
import { expect } from 'vitest'
import type { AnyRecord } from '@/api/types'
import type { TradeOrders, TradeOrdersApi } from '@/api/trade'
import { resultLines, summarize, type OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { applyGoodsFigures, savePayload, type OrdersForm } from '@/hooks/orders/ordersHeader'
import { bottleAndBoxGoods } from '../../../tests/support/goods-records.mjs'
import { rowsOf } from './entity'

interface UnitPrices {
  price: number
  bid_price?: number
  market_price?: number
}

/** Saves a goods sold by 瓶 and by 箱 of 12 at the prices (cents) given, with `extra` fields; answers its _id. */
export async function saveBottleAndBoxGoods(name: string, bottle: UnitPrices, box: UnitPrices, extra: AnyRecord = {}) {
  return (await goodsApi.saveGoods({ goodsId: '', data: { ...bottleAndBoxGoods(name, bottle, box), ...extra } })).data
}

/** The goods' stock over all warehouses, as the goods list (searched by `name`) shows it. */
export async function stockOf(name: string, goodsId: string) {
  const rows = rowsOf((await goodsApi.listGoods({ keyword: name, pageSize: 20, simple: true })).data)
  return Number(rows.find((row) => row._id === goodsId)!.stock_num)
}

export const saveSupplier = async (data: Partial<Supplier>) => (await supplierApi.saveSupplier({ supplierId: '', data })).data

export const saveCustomer = async (data: Partial<Customer>) => (await storeApi.saveStore({ storeId: '', data })).data

export const findDefaultWarehouse = async () => rowsOf((await warehouseApi.list({})).data).find((row) => row.name === '默认仓库')!

/** A document as a test sends it: the cloud fills in the header figures it leaves out. */
export const draft = (data: Partial<TradeOrders>) => data as TradeOrders

/** The payload the entry screen builds on `form` for the lines, fee and discount (yuan). */
export function screenPayload(form: OrdersForm, lines: OrdersLine[], fee = 0, discount = 0) {
  Object.assign(form, { orders_extend_fee: fee, orders_discount_money: discount })
  applyGoodsFigures(form, summarize(lines, true))
  return { form, payload: savePayload(form, resultLines(lines, [])) }
}

/** The ids a trading list shows for the filters. */
export const listedIdsOf = async (api: TradeOrdersApi, filters: Record<string, unknown>) =>
  rowsOf((await api.listOrders({ pageNo: 1, pageSize: 100, ...filters })).data).map((row) => row._id)

/** The stored document holds the header figures and the lines' unit, price and amount (fen) the entry showed. */
export function expectStoredAsShown(stored: TradeOrders, header: Partial<TradeOrders>, lines: [string, number, number][]) {
  expect(stored).toMatchObject(header)
  expect(stored.orders_goods.map((line) => [line.goods_unit, line.goods_price, line.total_money])).toEqual(lines)
}
