import { beforeAll, describe, expect, it } from 'vitest'
import { goodsApi } from '@/api/goods'
import { memberApi } from '@/api/organization/member'
import { roleApi } from '@/api/organization/role'
import { purchaseOrdersApi } from '@/api/purchase/orders'
import { purchaseRefundApi } from '@/api/purchase/refund'
import { stockOrdersApi } from '@/api/stock/orders'
import { warehouseApi } from '@/api/stock/warehouse'
import type { TradeOrders } from '@/api/trade'
import { settleFigures, type OrdersLine } from '@/components/PvOrdersGoodsTable/orderLines'
import { emptyForm, loadRecord, savePayload, type EntryMode } from '@/hooks/orders/ordersHeader'
import { expectRefusal, signInAs, signInAsAdministrator } from './support/session'
import {
  expectStoredAsShown,
  findDefaultWarehouse,
  listedIdsOf,
  saveBottleAndBoxGoods,
  saveSupplier,
  screenPayload,
  stockOf,
} from './support/trading'

const GOODS = '进货矿泉水'
let goodsId = ''
let supplierId = ''
let defaultWarehouse = ''

beforeAll(async () => {
  await signInAsAdministrator()
  goodsId = await saveBottleAndBoxGoods(GOODS, { price: 200, bid_price: 100 }, { price: 2400, bid_price: 1140 })
  supplierId = await saveSupplier({ name: '华润饮料', contact: '周经理' })
  defaultWarehouse = (await findDefaultWarehouse())._id
})

type PurchaseKind = 'purchase' | 'purchase-refund'
const API = { purchase: purchaseOrdersApi, 'purchase-refund': purchaseRefundApi }

/** Lines as the line table holds them (yuan) at the goods' purchase prices. */
function editorLines(specs: { cnt: number; unit?: '瓶' | '箱' }[]): OrdersLine[] {
  return specs.map(({ cnt, unit = '瓶' }) => {
    const price = unit === '箱' ? 11.4 : 1
    const line: OrdersLine = {
      goods_id: goodsId,
      goods_name: GOODS,
      goods_unit: unit,
      goods_cnt: cnt,
      goods_ori_price: price,
      goods_rate: 100,
      goods_price: price,
    }
    settleFigures(line, true)
    return line
  })
}

/** The entry's payload for the lines, fee and discount, as the screen builds it. */
const entryPayload = (kind: PurchaseKind, lines: OrdersLine[], fee = 0, discount = 0) =>
  screenPayload(Object.assign(emptyForm(kind, '管理员'), { supplier_id: supplierId }), lines, fee, discount)

const save = async (kind: PurchaseKind, data: TradeOrders, ordersId = '') => (await API[kind].saveOrders({ data, ordersId })).data
const read = async (kind: PurchaseKind, ordersId: string) => (await API[kind].getOrders({ ordersId })).data
const newOrder = (lines = editorLines([{ cnt: 1, unit: '箱' }])) => save('purchase', entryPayload('purchase', lines).payload)
const listedIds = (filters: Record<string, unknown>, kind: PurchaseKind = 'purchase') => listedIdsOf(API[kind], filters)

/** The goods' stock over all warehouses and its unit cost, in fen. */
async function stockAndCost() {
  return { stock: await stockOf(GOODS, goodsId), cost: Number((await goodsApi.getGoods({ goodsId })).data?.cost_price) }
}

describe('the purchase entries against the local cloud', () => {
  it('saves what the screen shows: totals and cents read back', async () => {
    const { form, payload } = entryPayload('purchase', editorLines([{ cnt: 3 }, { cnt: 2, unit: '箱' }]), 5.5, 1.2)
    const stored = await read('purchase', await save('purchase', payload))
    expect(form.orders_total_money).toBe(30.1)
    const header = { supplier_id: supplierId, goods_total_money: 2580, orders_extend_fee: 550, orders_discount_money: 120 }
    expectStoredAsShown(stored, { ...header, orders_total_money: 3010, state: 0 }, [
      ['瓶', 100, 300],
      ['箱', 1140, 2280],
    ])
  })

  it.each<[PurchaseKind, EntryMode, boolean]>([
    ['purchase', 'edit', true],
    ['purchase', 'copyAdd', false],
    ['purchase-refund', 'edit', true],
    ['purchase-refund', 'copyAdd', false],
  ])('%s, %s: number and date are kept only by an edit; a copy is dated today', async (kind, mode, keeps) => {
    const date = Date.now() - 5 * 86_400_000
    const { payload } = entryPayload(kind, editorLines([{ cnt: 2 }]))
    const id = await save(kind, { ...payload, orders_date: date, reason_type: 99, reason_content: '瓶盖破损' })
    const stored = await read(kind, id)

    const opened = Date.now()
    const form = emptyForm(kind, '管理员', opened)
    loadRecord(kind, form, stored, mode, opened)
    const savedId = await save(kind, savePayload(form, stored.orders_goods), mode === 'edit' ? id : '')
    const reread = await read(kind, savedId)
    expect([savedId === id, reread.orders_no === stored.orders_no]).toEqual([keeps, keeps])
    expect(reread.orders_date).toBe(keeps ? date : opened)
    if (kind === 'purchase-refund') expect([reread.reason_type, reread.reason_content]).toEqual([99, '瓶盖破损'])
  })

  it.each<[string, Partial<TradeOrders>, string]>([
    ['without a supplier', { supplier_id: '' }, '请选择供应商'],
    ['without lines', { orders_goods: [] }, '商品清单为空'],
  ])('refuses a save %s with the text the screen shows, and stores nothing', async (_case, change, text) => {
    const before = await listedIds({ supplierId })
    const { payload } = entryPayload('purchase', editorLines([{ cnt: 1 }]))
    await expectRefusal(purchaseOrdersApi.saveOrders({ data: { ...payload, ...change }, ordersId: '' }), text)
    expect(await listedIds({ supplierId })).toEqual(before)
  })
})

describe('the purchase list filters', () => {
  it('find orders by state, supplier, goods, date and each keyword kind', async () => {
    const newSupplier = (name: string) => saveSupplier({ name })
    const [firstSupplier, otherSupplier] = [await newSupplier('统一企业'), await newSupplier('青岛啤酒')]
    const { payload } = entryPayload('purchase', editorLines([{ cnt: 1 }]))
    const drafted = await save('purchase', { ...payload, supplier_id: firstSupplier, remark: '过滤契约' })
    const approved = await save('purchase', { ...payload, supplier_id: otherSupplier })
    await purchaseOrdersApi.approvedOrders({ ordersId: approved })
    const { orders_no } = await read('purchase', drafted)

    const cases: [Record<string, unknown>, string[]][] = [
      [{ state: [0], supplierId: firstSupplier }, [drafted]],
      [{ state: [1], supplierId: otherSupplier }, [approved]],
      [{ state: [''], supplierId: otherSupplier }, [approved]],
      [{ settleState: [0], supplierId: otherSupplier }, [approved]],
      [{ settleState: [9], supplierId: otherSupplier }, []],
      [{ keyword: orders_no, keytype: 'orderno' }, [drafted]],
      [{ keyword: 'qdpj', keytype: 'supplier' }, [approved]],
      [{ keyword: '青岛', keytype: 'supplier' }, [approved]],
      [{ keyword: '过滤契约', keytype: 'remark' }, [drafted]],
      [{ keyword: '过滤契约', keytype: '' }, [drafted]],
      [{ keyword: '进货矿泉', keytype: 'goods', supplierId: otherSupplier }, [approved]],
      [{ startDay: 1, endDay: 2, supplierId: otherSupplier }, []],
    ]
    for (const [filters, ids] of cases) expect(await listedIds(filters), JSON.stringify(filters)).toEqual(ids)
    expect(await listedIds({ goodsId })).toEqual(expect.arrayContaining([drafted, approved]))
  })
})

describe('stock from purchase documents', () => {
  it('books a 箱 line at its price ÷ 12, refuses a void while stocked, and gives the stock back on undo', async () => {
    const start = await stockAndCost()
    const ordersId = await newOrder()
    await purchaseOrdersApi.approvedOrders({ ordersId })
    await purchaseOrdersApi.applyStockOrders({ ordersId, warehouseId: defaultWarehouse, warehouseName: '默认仓库' })
    expect((await read('purchase', ordersId)).state).toBe(2)
    const stocked = await stockAndCost()
    expect(stocked.stock).toBe(start.stock + 12)
    expect(stocked.cost).toBe(95)

    await expectRefusal(purchaseOrdersApi.deleteOrders({ ordersId }), '请先撤销出入库')
    await purchaseOrdersApi.cancelOrders({ ordersId })
    expect([(await read('purchase', ordersId)).state, (await stockAndCost()).stock]).toEqual([1, start.stock])
    await purchaseOrdersApi.deleteOrders({ ordersId })
    expect(await listedIds({})).not.toContain(ordersId)
  })

  it('keeps an order open while a partial stock-in leaves some of a line, and refuses a locked warehouse', async () => {
    const ordersId = await newOrder(editorLines([{ cnt: 5 }]))
    await purchaseOrdersApi.approvedOrders({ ordersId })
    const { line_id } = (await read('purchase', ordersId)).orders_goods[0]
    await stockOrdersApi.intoOrders({
      data: {
        stk_type: 2,
        warehouse_id: defaultWarehouse,
        rel_orders_type: 'purchase',
        rel_orders_id: ordersId,
        orders_goods: [{ goods_id: goodsId, goods_unit: '瓶', goods_cnt: 2, goods_price: 100, src_line_id: line_id }],
      },
    })
    const partly = await read('purchase', ordersId)
    const [line] = partly.orders_goods
    expect([partly.state, Number(line.goods_cnt) - Number(line.stock_cnt)]).toEqual([1, 3])

    const locked = (await warehouseApi.save({ data: { name: '封存仓库', state: 1 }, id: '' })).data
    await warehouseApi.updateLock({ id: locked, locked: true })
    await expectRefusal(
      purchaseOrdersApi.applyStockOrders({ ordersId, warehouseId: locked, warehouseName: '封存仓库' }),
      '仓库【封存仓库】已锁定，暂不能出入库',
    )
    expect((await read('purchase', ordersId)).state).toBe(1)
  })

  it('takes a return out of stock by its base quantity', async () => {
    const { stock } = await stockAndCost()
    const { payload } = entryPayload('purchase-refund', editorLines([{ cnt: 1, unit: '箱' }]))
    const ordersId = await save('purchase-refund', payload)
    await purchaseRefundApi.approvedOrders({ ordersId })
    await purchaseRefundApi.applyStockOrders({ ordersId, warehouseId: defaultWarehouse, warehouseName: '默认仓库' })
    expect([(await read('purchase-refund', ordersId)).state, (await stockAndCost()).stock]).toEqual([2, stock - 12])
  })
})

describe('a member without the void rule', () => {
  it('is refused voiding an approved return of their own', async () => {
    const account = { username: 'caigou01', password: 'pass123' }
    const role = (
      await roleApi.save({
        data: { name: '采购员', state: 1, permissions: ['purchase-refund-query', 'purchase-refund-create'] },
        id: '',
      })
    ).data
    const member = (
      await memberApi.save({ data: { name: '采购员甲', telephone: '13800000061', state: 1, role_ids: [role] }, id: '' })
    ).data
    await memberApi.updateAccount({ id: member, data: { type: 'account', ...account } })
    const { user_id } = (await memberApi.detail({ id: member })).data
    await memberApi.saveAccount({ id: member, data: { user_id, user_state: 1, platforms: ['pc'] } })

    const { payload } = entryPayload('purchase-refund', editorLines([{ cnt: 1 }]))
    try {
      await signInAs(account)
      const ordersId = await save('purchase-refund', payload)
      await signInAsAdministrator()
      await purchaseRefundApi.approvedOrders({ ordersId })
      await signInAs(account)
      await expectRefusal(purchaseRefundApi.deleteOrders({ ordersId }), '你的用户不具有此操作权限')
    } finally {
      await signInAsAdministrator()
    }
  })
})
