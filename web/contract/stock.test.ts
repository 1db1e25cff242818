import { beforeAll, describe, expect, it } from 'vitest'
import { warehouseApi } from '@/api/stock/warehouse'
import { describeEntity, rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'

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
