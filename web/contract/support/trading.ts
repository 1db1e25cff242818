import { goodsApi } from '@/api/goods'
import { warehouseApi } from '@/api/stock/warehouse'
import { storeApi } from '@/api/store'
import type { Customer, Supplier } from '@/api/store/types'
import { supplierApi } from '@/api/supplier'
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
