import { beforeAll, describe, expect, it } from 'vitest'
import { deptApi } from '@/api/organization/department'
import { memberApi } from '@/api/organization/member'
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

describe('members and their login accounts', () => {
  async function newMember(name: string, telephone: string) {
    return (await memberApi.save({ data: { name, telephone, state: 1 }, id: '' })).data
  }

  it('creates a member with the default codes, then a custom account read back without its password', async () => {
    const id = await newMember('小李', '13800000011')
    expect((await memberApi.detail({ id })).data).toMatchObject({
      permissions: ['all-price', 'all-wh'],
      user_id: '',
      role: 'user',
    })

    await memberApi.updateAccount({ id, data: { type: 'account', username: 'xiaoli01', password: 'pass123' } })
    const member = (await memberApi.detail({ id })).data
    expect(member).toMatchObject({ user_name: 'xiaoli01', user_origin: 'custom', user_state: 1, platforms: ['mp'] })
    expect(JSON.stringify(member)).not.toContain('pass123')

    await memberApi.saveAccount({
      id,
      data: { user_id: member.user_id, user_state: 1, user_origin: 'bind', platforms: ['mp', 'pc'] },
    })
    expect((await memberApi.detail({ id })).data).toMatchObject({ user_origin: 'custom', platforms: ['mp', 'pc'] })
    const listed = (await memberApi.list({ pageNo: 1, pageSize: 20, keyword: '13800000011' })).data
    expect(rowsOf(listed)).toEqual([expect.objectContaining({ _id: id, user_name: 'xiaoli01' })])
  })

  it('binds by telephone only account-less members and a user not yet a member, and unbinds the linked account', async () => {
    const id = await newMember('小赵', '13800000012')
    await expectRefusal(
      memberApi.updateAccount({ id, data: { type: 'bind-by-telephone', telephone: '123' } }),
      '请输入正确的手机号码',
    )
    await expectRefusal(
      memberApi.updateAccount({ id, data: { type: 'bind-by-telephone', telephone: '13900000099' } }),
      '该手机号未注册账号',
    )
    await memberApi.updateAccount({ id, data: { type: 'account', username: 'xiaozhao01', password: 'pass123' } })
    const { user_id } = (await memberApi.detail({ id })).data
    await expectRefusal(
      memberApi.updateAccount({ id, data: { type: 'unbind', user_id: 'someone', user_state: 0 } }),
      '账号不匹配',
    )
    await memberApi.updateAccount({ id, data: { type: 'unbind', user_id, user_state: 0 } })
    expect((await memberApi.detail({ id })).data).toMatchObject({ user_id: '', user_state: 0 })
    await expectRefusal(
      memberApi.saveAccount({ id, data: { user_id: '', user_state: 1, platforms: ['pc'] } }),
      '请先创建或绑定账号',
    )
  })

  it('refuses grants beyond the company and removing the creator', async () => {
    await expectRefusal(
      memberApi.save({ data: { name: '小钱', telephone: '13800000013', role_ids: ['admin'] }, id: '' }),
      '角色不存在',
    )
    const creator = rowsOf((await memberApi.list({ pageNo: 1, pageSize: 50 })).data).find((row) => row.role === 'creator')
    expect(creator).toMatchObject({ disabled: 1 })
    await expectRefusal(memberApi.delete({ ids: [creator!._id] }), '不能删除创建者')
  })
})
