import { beforeAll, describe, expect, it } from 'vitest'
import { httpsRequest } from '../../tests/support/cloud-client.mjs'
import { bottleAndBoxGoods } from '../../tests/support/goods-records.mjs'
import { goodsApi } from '@/api/goods'
import { checkAndMapRows } from '@/components/PvImportModal/importRows'
import { sheetFile } from '@/test/sheetFile'
import { readSheet } from '@/utils/readSheet'
import { GOODS_IMPORT } from '@/views/goods/importDescriptor'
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

describe('goods records', () => {
  const bottle = (name: string, price: number) =>
    bottleAndBoxGoods(
      name,
      { price, market_price: 300, min_price: 0, bid_price: 200 },
      { price: 3000, market_price: 3600, min_price: 0, bid_price: 2400 },
    )

  it('saves a goods and reads it back in fen with its entry ids kept', async () => {
    const goodsId = (await goodsApi.saveGoods({ goodsId: '', data: bottle('契约可乐', 1234.5) })).data
    const first = (await goodsApi.getGoods({ goodsId })).data
    expect(first).toMatchObject({ name: '契约可乐', price: 1234.5, unit_desc: '瓶 / 箱(=12瓶)', sku_count: 2, stock_datas: [] })
    expect(first?.code).toMatch(/^SP\d{6}$/)
    await goodsApi.saveGoods({ goodsId, data: { ...first, name: '契约可乐二代' } })
    const second = (await goodsApi.getGoods({ goodsId })).data
    expect(second?.name).toBe('契约可乐二代')
    expect(second?.sku_datas.map((sku: { sku_id: string }) => sku.sku_id)).toEqual(
      first?.sku_datas.map((sku: { sku_id: string }) => sku.sku_id),
    )
    expect(second?.sku_datas[0].price).toBe(1234.5)
  })

  it('lists goods by category with its sub-categories and by keyword', async () => {
    const top = (await goodsApi.saveCategory({ data: { name: '契约饮料', pid: '', state: 1 }, id: '' })).data
    const sub = (await goodsApi.saveCategory({ data: { name: '契约汽水', pid: top, state: 1 }, id: '' })).data
    await goodsApi.saveGoods({ goodsId: '', data: { ...bottle('契约雪碧', 250), cids: [top, sub] } })
    const byCategory = (await goodsApi.listGoods({ pageNo: 1, pageSize: 20, cid: top })).data
    expect(rowsOf(byCategory).map((row) => row.name)).toEqual(['契约雪碧'])
    const byInitials = (await goodsApi.listGoods({ pageNo: 1, pageSize: 20, keyword: 'qyxb' })).data
    expect(rowsOf(byInitials).map((row) => row.cid)).toEqual([sub])
  })

  it('refuses deleting a category its goods carry', async () => {
    const category = (await goodsApi.saveCategory({ data: { name: '契约在用', pid: '', state: 1 }, id: '' })).data
    await goodsApi.saveGoods({ goodsId: '', data: { ...bottle('契约在用品', 100), cids: [category] } })
    await expect(goodsApi.deleteCategory({ id: category })).rejects.toThrow('该分类下还有商品，不能删除')
  })

  it('exports goods in the import layout, and the file imports back unchanged', async () => {
    const category = (await goodsApi.saveCategory({ data: { name: '契约导出', pid: '', state: 1 }, id: '' })).data
    const data = { ...bottle('契约导出可乐', 1234.5), cids: [category], remark: '=1+1' }
    data.sku_datas[1] = { ...data.sku_datas[1], code: '契约箱码' } as (typeof data.sku_datas)[1]
    const goodsId = (await goodsApi.saveGoods({ goodsId: '', data })).data
    const before = (await goodsApi.getGoods({ goodsId })).data

    const file = (await goodsApi.exportGoods({ ids: [goodsId] } as never)).data
    expect(file?.fileName).toMatch(/\.xlsx$/)
    const fetched = await httpsRequest(String(file?.fileUrl))
    expect(fetched.status).toBe(200)
    const sheet = await readSheet(new Blob([fetched.body]))
    expect(sheet.data.map((row) => [row['商品名称'], row['单位'], row['批发价'], row['分类'], row['备注']])).toEqual([
      ['契约导出可乐', '瓶', 12.345, '契约导出', '=1+1'],
      ['', '箱(=12瓶)', 30, '', ''],
    ])

    await goodsApi.importGoods({ data: await checkAndMapRows(sheet, GOODS_IMPORT) })
    const after = (await goodsApi.getGoods({ goodsId })).data
    const { update_time: _changed, ...kept } = before ?? {}
    expect(after).toMatchObject(kept)
  })

  it('names the row of the sheet past skipped blank rows when the cloud refuses an import', async () => {
    const headers = ['商品名称', '商品编号', '单位', '批发价']
    const sheet = await readSheet(sheetFile(headers, [['契约甲', '契约重码', '瓶', 1], [], ['契约乙', '契约重码', '瓶', 1]]))
    await expect(goodsApi.importGoods({ data: await checkAndMapRows(sheet, GOODS_IMPORT) })).rejects.toThrow(
      '数据校验错误：第【5】行，商品编号【契约重码】重复（第【3】行已存在）',
    )
  })
})
