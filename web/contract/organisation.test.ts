import { beforeAll, describe, expect, it } from 'vitest'
import { deptApi } from '@/api/organization/department'
import { roleApi } from '@/api/organization/role'
import { describeEntity, rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

describeEntity({
  entity: 'departments',
  record: { parent_id: '', sort: 0, state: 1, remark: '' },
  save: (data, id) => deptApi.save({ data, id }),
  list: (search) => deptApi.list({ tree: true, ...search } as { tree: boolean }),
  read: (id) => deptApi.detail({ id }),
  remove: (id) => deptApi.delete({ ids: [id] }),
  nameRequired: '请输入部门名称',
  missing: '部门不存在',
  paged: false,
  searchable: false,
})

describeEntity({
  entity: 'roles',
  record: { code: '', state: 1, remark: '', permissions: ['goods-query'] },
  save: (data, id) => roleApi.save({ data, id }),
  list: (search) => roleApi.list({ state: '', ...search }),
  read: (id) => roleApi.detail({ id }),
  remove: (id) => roleApi.delete({ ids: [id] }),
  nameRequired: '请输入角色名称',
  missing: '角色不存在',
  paged: true,
  searchable: true,
})

describe('what the organisation screens and caches read', () => {
  it('the role cache gets {data, total} with each role state and its permissions', async () => {
    const id = (
      await roleApi.save({ data: { name: '店员', state: 0, permissions: ['goods-query', 'sales-orders-query'] }, id: '' })
    ).data
    const { data } = await roleApi.list({ pageNo: 1, pageSize: 99 })
    expect(data.total).toBe(data.data.length)
    expect(data.data.find((role) => role._id === id)).toMatchObject({ name: '店员', state: 0 })
    expect((await roleApi.detail({ id })).data.permissions).toEqual(['goods-query', 'sales-orders-query'])
  })

  it('refuses a role holding a member-level code', async () => {
    await expectRefusal(roleApi.save({ data: { name: '仓管', permissions: ['all-wh'] }, id: '' }), '权限格式不正确')
  })

  it('nests departments under their parent and refuses to delete a parent', async () => {
    const parent = (await deptApi.save({ data: { name: '销售部', parent_id: '', state: 1 }, id: '' })).data
    const child = (await deptApi.save({ data: { name: '一组', parent_id: parent, state: 1 }, id: '' })).data
    const node = rowsOf((await deptApi.list({ tree: true })).data).find((row) => row._id === parent)
    expect(node?.children).toEqual([expect.objectContaining({ _id: child, name: '一组' })])
    await expectRefusal(deptApi.delete({ ids: [parent] }), '该部门下还有子部门，不能删除')
  })
})
