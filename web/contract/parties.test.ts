import { beforeAll, describe, expect, it } from 'vitest'
import { categoryApi } from '@/api/system/category'
import { tagApi } from '@/api/system/tag'
import { describeEntity, rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

describeEntity({
  entity: 'customer groups',
  record: { type: 'store', pid: '', sort: 0, state: 1, remark: '' },
  save: (data, id) => categoryApi.saveCategory({ data, id }),
  list: (search) => categoryApi.listCategory({ type: 'store', tree: true, ...search }),
  read: (id) => categoryApi.getCategory({ id }),
  remove: (id) => categoryApi.deleteCategory({ id }),
  nameRequired: '请输入分组名称',
  missing: '分组不存在',
  paged: false,
  searchable: false,
})

describeEntity({
  entity: 'customer tags',
  record: { type: 'store', sort: 0, state: 1, remark: '' },
  save: (data, tagId) => tagApi.saveTag({ data, tagId }),
  list: (search) => tagApi.listTag({ type: 'store', tree: true, showCount: true, ...search }),
  read: (tagId) => tagApi.getTag({ tagId }),
  remove: (tagId) => tagApi.deleteTag({ tagId }),
  nameRequired: '请输入标签名称',
  missing: '标签不存在',
  paged: false,
  searchable: false,
})

describe('party groups and tags by type', () => {
  it('keeps customer and supplier groups apart', async () => {
    const supplierGroup = (await categoryApi.saveCategory({ data: { name: '供方组', type: 'supplier', pid: '' }, id: '' })).data
    const customerRows = rowsOf((await categoryApi.listCategory({ type: 'store', tree: true })).data)
    const supplierRows = rowsOf((await categoryApi.listCategory({ type: 'supplier', tree: true })).data)
    expect(customerRows.some((row) => row._id === supplierGroup)).toBe(false)
    expect(supplierRows.some((row) => row._id === supplierGroup)).toBe(true)
  })

  it('refuses to delete a group that still has sub-groups', async () => {
    const parent = (await categoryApi.saveCategory({ data: { name: '华东', type: 'store', pid: '' }, id: '' })).data
    await categoryApi.saveCategory({ data: { name: '上海', type: 'store', pid: parent }, id: '' })
    await expectRefusal(categoryApi.deleteCategory({ id: parent }), '该分组下还有子分组，不能删除')
  })

  it('lists tags with their usage count when asked', async () => {
    const id = (await tagApi.saveTag({ data: { name: '老客', type: 'store' }, tagId: '' })).data
    const tag = rowsOf((await tagApi.listTag({ type: 'store', showCount: true })).data).find((row) => row._id === id)
    expect(tag).toMatchObject({ name: '老客', rel_count: 0 })
  })
})
