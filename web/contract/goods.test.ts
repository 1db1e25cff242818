import { beforeAll, describe, expect, it } from 'vitest'
import { goodsApi } from '@/api/goods'
import { describeEntity, rowsOf } from './support/entity'
import { signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

describeEntity({
  entity: 'goods categories',
  record: { pid: '', sort: 0, state: 1, remark: '' },
  save: (data, id) => goodsApi.saveCategory({ data, id }),
  list: (search) => goodsApi.listCategory({ tree: true, ...search }),
  read: (id) => goodsApi.getCategory({ id }),
  remove: (id) => goodsApi.deleteCategory({ id }),
  nameRequired: '请输入分类名称',
  missing: '分类不存在',
  paged: false,
  searchable: false,
})

describeEntity({
  entity: 'brands',
  record: { sort: 0, state: 1, remark: '' },
  save: (data, id) => goodsApi.saveBrand({ data, id }),
  list: (search) => goodsApi.listBrand({ state: '', ...search }),
  read: (id) => goodsApi.getBrand({ id }),
  remove: (id) => goodsApi.deleteBrand({ id }),
  nameRequired: '请输入品牌名称',
  missing: '品牌不存在',
  paged: false,
  searchable: true,
})

describeEntity({
  entity: 'units',
  record: { sort: 0, state: 1, remark: '' },
  save: (data, id) => goodsApi.saveUnit({ data, id }),
  list: (search) => goodsApi.listUnit({ state: '', ...search }),
  read: (id) => goodsApi.getUnit({ id }),
  remove: (id) => goodsApi.deleteUnit({ id }),
  nameRequired: '请输入单位名称',
  missing: '单位不存在',
  paged: false,
  searchable: true,
})

describeEntity({
  entity: 'variant properties',
  record: { values: ['红', '蓝'], sort: 0, state: 1, remark: '' },
  save: (data, id) => goodsApi.saveProps({ data, id }),
  list: (search) => goodsApi.listProps({ state: '', ...search }),
  remove: (id) => goodsApi.deleteProps({ id }),
  nameRequired: '请输入规格名称',
  missing: '规格属性不存在',
  paged: false,
  searchable: true,
})

describe('what the goods caches and editors read', () => {
  it('lists categories as a tree with children, keeping disabled ones for the client to leave out', async () => {
    const top = (await goodsApi.saveCategory({ data: { name: '食品', pid: '', sort: 0, state: 1 }, id: '' })).data
    const child = (await goodsApi.saveCategory({ data: { name: '零食', pid: top, sort: 0, state: 0 }, id: '' })).data
    const tree = rowsOf((await goodsApi.listCategory({ tree: true })).data).find((node) => node._id === top)
    expect(tree?.children).toEqual([expect.objectContaining({ _id: child, pid: top, name: '零食', state: 0 })])
  })

  it('keeps the values of a property in their order', async () => {
    const id = (await goodsApi.saveProps({ data: { name: '尺寸', values: ['S', 'M', 'L'], state: 1 }, id: '' })).data
    const found = rowsOf((await goodsApi.listProps({ keyword: '尺寸' })).data).find((row) => row._id === id)
    expect(found?.values).toEqual(['S', 'M', 'L'])
  })

  it('sorts brands in the dragged order, the first row at 10', async () => {
    const ids = [(await goodsApi.saveBrand({ data: { name: '排序甲', state: 1 }, id: '' })).data]
    ids.unshift((await goodsApi.saveBrand({ data: { name: '排序乙', state: 1 }, id: '' })).data)
    await goodsApi.sortBrand({ sortIds: ids })
    const rows = rowsOf((await goodsApi.listBrand({ keyword: '排序' })).data)
    expect(rows.map((row) => [row._id, row.sort])).toEqual([
      [ids[0], 10],
      [ids[1], 11],
    ])
  })
})
