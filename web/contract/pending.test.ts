import { beforeAll, describe, expect, it } from 'vitest'
import { pendingApi } from '@/api/system/pending'
import { rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

const listed = async (ordersType: string) => rowsOf((await pendingApi.listOrders({ ordersType })).data)

describe('parked drafts', () => {
  it('park, replace, list newest first and clear one kind', async () => {
    const document = { store_id: 's1', orders_goods: [{ price: 1234.5, goods_cnt: 2 }], orders_total_money: 2469 }
    const first = (await pendingApi.saveOrders({ data: document, ordersType: 'sales', remark: '甲客户', ordersId: '' })).data
    const second = (await pendingApi.saveOrders({ data: { n: 2 }, ordersType: 'sales', remark: '乙客户', ordersId: '' })).data
    const purchase = (await pendingApi.saveOrders({ data: { n: 3 }, ordersType: 'purchase', remark: '丙', ordersId: '' })).data
    expect((await pendingApi.saveOrders({ data: document, ordersType: 'sales', remark: '甲客户', ordersId: first })).data).toBe(
      first,
    )

    const sales = await listed('sales')
    expect(sales.map((draft) => draft._id)).toEqual([first, second])
    expect(sales[0]).toMatchObject({ data: document, remark: '甲客户', create_date: expect.any(Number) })

    await pendingApi.deleteOrders({ ordersId: '', ordersType: 'sales' })
    expect(await listed('sales')).toEqual([])
    expect((await listed('purchase')).map((draft) => draft._id)).toEqual([purchase])

    const fresh = (await pendingApi.saveOrders({ data: { n: 4 }, ordersType: 'sales', remark: '', ordersId: first })).data
    expect(fresh).not.toBe(first)
  })

  it('refuses a kind that is not a document kind', async () => {
    await expectRefusal(pendingApi.listOrders({ ordersType: '' }), '单据类型不正确')
  })
})
