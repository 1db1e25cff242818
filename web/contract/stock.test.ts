import { beforeAll, describe, expect, it } from 'vitest'
import { goodsApi } from '@/api/goods'
import { purchaseOrdersApi } from '@/api/purchase/orders'
import { stockGoodsApi } from '@/api/stock/goods'
import { stockOrdersApi } from '@/api/stock/orders'
import { traceApi } from '@/api/stock/trace'
import { warehouseApi } from '@/api/stock/warehouse'
import { stockWarningApi } from '@/api/stock/warning'
import { describeEntity, rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'
import { draft, findDefaultWarehouse, saveBottleAndBoxGoods, saveSupplier } from './support/trading'

beforeAll(signInAsAdministrator)

describeEntity({
  entity: 'warehouses',
  record: { code: '', state: 1, remark: '城东' },
  save: (data, id) => warehouseApi.save({ data, id }),
  list: (search) => warehouseApi.list({ state: '', ...search }),
  remove: (id) => warehouseApi.delete({ id }),
  nameRequired: '请输入仓库名称',
  missing: '仓库不存在',
  paged: true,
  searchable: true,
})

describe('the warehouse lock', () => {
  async function stateOf(id: string) {
    return rowsOf((await warehouseApi.list({ pageNo: 1, pageSize: 20 })).data).find((row) => row._id === id)?.state
  }

  it('locks to state 2 and unlocks to 1, and a locked warehouse cannot be deleted', async () => {
    const id = (await warehouseApi.save({ data: { name: '盘点仓', state: 1 }, id: '' })).data
    await warehouseApi.updateLock({ id, locked: true })
    expect(await stateOf(id)).toBe(2)
    await expectRefusal(warehouseApi.delete({ id }), '仓库已锁定，不能删除')
    await warehouseApi.updateLock({ id, locked: false })
    expect(await stateOf(id)).toBe(1)
    await warehouseApi.delete({ id })
  })

  it('refuses to lock a warehouse that does not exist', async () => {
    await expectRefusal(warehouseApi.updateLock({ id: 'missing', locked: true }), '仓库不存在')
  })

  it('keeps the default warehouse that the pickers list', async () => {
    const rows = rowsOf((await warehouseApi.list({})).data)
    const standard = rows.find((row) => row.name === '默认仓库')
    expect(standard).toMatchObject({ _id: expect.any(String), state: 1 })
    await expectRefusal(warehouseApi.delete({ id: standard!._id }), '默认仓库不能删除')
  })
})

describe('a stock document with a batch line', () => {
  const batchedGoods = () =>
    saveBottleAndBoxGoods('鲜奶', { price: 300, bid_price: 150 }, { price: 3600, bid_price: 1800 }, { trace_type: 2 })

  it('books batches in base units, reads them back and returns them on void', async () => {
    const goodsId = await batchedGoods()
    const warehouse = await findDefaultWarehouse()
    const expireDate = Date.now() + 30 * 86_400_000
    const line = {
      goods_id: goodsId,
      goods_unit: '箱',
      goods_cnt: 2,
      goods_price: 1800.5,
      bnlist: [{ bn: '20270101', quantity: 2, unit: '箱', period_num: 30, expire_date: expireDate }],
    }
    const data = { stk_type: 2, warehouse_id: warehouse._id, orders_goods: [line] }
    const id = (await stockOrdersApi.intoOrders({ data })).data

    const read = (await stockOrdersApi.getOrders({ ordersId: id })).data
    expect(read).toMatchObject({ stk_type: 2, stk_name: '采购入库', state: 0, warehouse_name: '默认仓库' })
    expect(read.orders_goods![0]).toMatchObject({ goods_cnt: 2, goods_price: 1800.5, total_money: 3601 })

    const batches = rowsOf((await traceApi.listBatch({ goodsId, pageSize: 1000, type: 'normal', sortField: 'create_time' })).data)
    expect(batches).toHaveLength(1)
    expect(batches[0]).toMatchObject({ bn: '20270101', quantity: 24, state: 1, goods: { name: '鲜奶', unit: '瓶' } })
    const found = (await traceApi.queryBatch({ goodsId, warehouseId: warehouse._id, keyword: '20270101' })).data
    expect(found).toMatchObject({ _id: batches[0]._id, quantity: 24 })
    // Only the exact number finds a batch; none answers null, not an empty list.
    expect((await traceApi.queryBatch({ goodsId, warehouseId: warehouse._id, keyword: '2027010' })).data).toBeNull()

    const take = {
      ...line,
      goods_unit: '瓶',
      goods_cnt: 30,
      bnlist: [{ bn_id: batches[0]._id, bn: '20270101', quantity: 30, unit: '瓶' }],
    }
    await expectRefusal(
      stockOrdersApi.outOrders({ data: { stk_type: -9, warehouse_id: warehouse._id, orders_goods: [take] } }),
      '批次库存不足：20270101',
    )

    await stockOrdersApi.deleteOrders({ ordersId: id })
    const detail = (await traceApi.getBatchDetail({ id: batches[0]._id })).data
    expect(detail).toMatchObject({ state: 3, quantity: 0 })
    expect(detail.records.map((record: { type: number }) => record.type)).toEqual([-1, 1])
    await expectRefusal(stockOrdersApi.getOrders({ ordersId: id }), '单据已作废')
  })
})

describe('a stock-in from a purchase line', () => {
  it('is valued at the line price, not the copy the editor sends', async () => {
    const unitLine = { unit: '瓶', name: '', skus: [], price: 300, bid_price: 150 }
    const goods = { name: '进价可乐', unit: '瓶', unit_list: [{ unit: '瓶', scale: 1 }], sku_datas: [unitLine] }
    const goodsId = (await goodsApi.saveGoods({ goodsId: '', data: goods })).data
    const supplierId = await saveSupplier({ name: '进价供应商' })
    const line = { goods_id: goodsId, goods_name: '进价可乐', goods_unit: '瓶', goods_cnt: 4, goods_price: 200, total_money: 800 }
    const ordersId = (
      await purchaseOrdersApi.saveOrders({ ordersId: '', data: draft({ supplier_id: supplierId, orders_goods: [line] }) })
    ).data
    await purchaseOrdersApi.approvedOrders({ ordersId })
    const { line_id } = (await purchaseOrdersApi.getOrders({ ordersId })).data.orders_goods[0]
    const warehouse = await findDefaultWarehouse()
    const copy = { goods_id: goodsId, goods_unit: '瓶', goods_cnt: 4, goods_price: 150, src_line_id: line_id }
    const data = {
      stk_type: 2,
      warehouse_id: warehouse._id,
      rel_orders_type: 'purchase',
      rel_orders_id: ordersId,
      orders_goods: [copy],
    }
    const id = (await stockOrdersApi.intoOrders({ data })).data
    expect((await stockOrdersApi.getOrders({ ordersId: id })).data.orders_goods![0]).toMatchObject({
      goods_price: 200,
      total_money: 800,
    })
    expect((await goodsApi.getGoods({ goodsId })).data).toMatchObject({ cost_price: 200 })
  })
})

describe('the stock query, corrections and warnings', () => {
  async function stockedGoods(name: string) {
    const goodsId = await saveBottleAndBoxGoods(name, { price: 300, bid_price: 100 }, { price: 3600, bid_price: 1200 })
    const warehouse = await findDefaultWarehouse()
    const line = { goods_id: goodsId, goods_unit: '箱', goods_cnt: 1, goods_price: 1200 }
    await stockOrdersApi.intoOrders({ data: { stk_type: 9, warehouse_id: warehouse._id, orders_goods: [line] } })
    return { goodsId, warehouseId: warehouse._id }
  }

  it('answers rows per goods, warehouse and variant, the flow, and corrects and clears a record by its id', async () => {
    const { goodsId, warehouseId } = await stockedGoods('查询可乐')
    const [row] = rowsOf((await stockGoodsApi.listGoods({ keyword: '查询可乐', pageNo: 1, pageSize: 20 })).data)
    expect(row).toMatchObject({
      _id: goodsId,
      stock_num: 12,
      cost_price: 100,
      cost_amount: 1200,
      sales_amount: 3600,
      profit_amount: 2400,
    })

    const [place] = rowsOf((await stockGoodsApi.getGoodsStockData({ goodsId })).data)
    expect(place).toMatchObject({ warehouse_id: warehouseId, warehouse_name: '默认仓库', stock_num: 12 })
    const [variant] = rowsOf((await stockGoodsApi.getGoodsSkuStockData({ goodsId, warehouseId, allSku: true })).data)
    expect(variant).toMatchObject({ stock_id: place.stock_id, sku_id: '', sku_name: '默认', expire: false })

    const [flow] = rowsOf((await stockGoodsApi.listGoodsStream({ goodsId, pageNo: 1, pageSize: 10 })).data)
    expect(flow).toMatchObject({ opt_type: 9, goods_cnt: 1, goods_unit: '箱', diff_cnt: 12, warehouse_name: '默认仓库' })

    const stockData = [
      { stock_id: place.stock_id, sku_id: '', unit: '瓶', warehouse_id: warehouseId, cost_price: 90, remain_count: 5 },
    ]
    await stockGoodsApi.updateGoodsStock({ goodsId, warehouseId, stockData })
    expect(rowsOf((await stockGoodsApi.getGoodsStockData({ goodsId })).data)[0]).toMatchObject({ stock_num: 5, cost_price: 90 })
    await stockGoodsApi.deleteGoods({ goodsId, stockId: place.stock_id })
    expect(rowsOf((await stockGoodsApi.getGoodsStockData({ goodsId })).data)[0]).toMatchObject({ stock_num: 0 })
  })

  it('refuses a lower threshold above the upper and lists goods outside their thresholds', async () => {
    const { goodsId } = await stockedGoods('预警可乐')
    const warn = { goodsId, cateId: '', enableWarn: true }
    await expectRefusal(
      stockWarningApi.updateGoodsWarn({ ...warn, thresholdMax: 5, thresholdMin: 6 }),
      '预警下限不能大于预警上限',
    )
    await stockWarningApi.updateGoodsWarn({ ...warn, thresholdMax: 10, thresholdMin: 2 })
    const rows = rowsOf(
      (await stockWarningApi.listGoodsWarn({ type: 'threshold', keyword: '预警可乐', pageNo: 1, pageSize: 20 })).data,
    )
    expect(rows).toEqual([
      expect.objectContaining({
        _id: goodsId,
        stock_num: 12,
        stock_warning_enable: true,
        stock_threshold_max: 10,
        stock_threshold_min: 2,
      }),
    ])
  })
})
