import { beforeAll, describe, expect, it } from 'vitest'
import { storeApi } from '@/api/store'
import { supplierApi } from '@/api/supplier'
import { categoryApi } from '@/api/system/category'
import { tagApi } from '@/api/system/tag'
import { checkAndMapRows } from '@/components/PvImportModal/importRows'
import { sheetFile } from '@/test/sheetFile'
import { readSheet } from '@/utils/readSheet'
import { CUSTOMER_IMPORT_DESCRIPTOR } from '@/views/store/partyForm'
import { httpsRequest } from '../../tests/support/cloud-client.mjs'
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

describe('customers and suppliers', () => {
  it('saves a customer, tags it with another and counts both under the tag', async () => {
    const tag = (await tagApi.saveTag({ data: { name: 'VIP客户', type: 'store' }, tagId: '' })).data
    const first = (
      await storeApi.saveStore({
        storeId: '',
        data: { name: '华为门店', max_debt_amount: 5000, sale_grade: 9, sale_discount_rate: 8.5 },
      })
    ).data
    const second = (await storeApi.saveStore({ storeId: '', data: { name: '小米之家' } })).data
    await storeApi.setStoreTags({ storeIds: [first, second], tagIds: [tag] })

    const saved = (await storeApi.getStore({ storeId: first })).data
    expect(saved).toMatchObject({
      name: '华为门店',
      max_debt_amount: 5000,
      sale_grade: 9,
      sale_discount_rate: 8.5,
      tags: ['VIP客户'],
    })
    expect(saved.code).toMatch(/^KH\d{6}$/)
    const counted = rowsOf((await tagApi.listTag({ type: 'store', showCount: true })).data).find((row) => row._id === tag)
    expect(counted).toMatchObject({ rel_count: 2 })
    const tagged = rowsOf((await storeApi.listStore({ pageNo: 1, pageSize: 20, tagId: tag, hasAccount: true })).data)
    expect(tagged.map((row) => row.name).sort()).toEqual(['华为门店', '小米之家'].sort())
    expect(tagged[0].account).toMatchObject({ arrears_balance: 0, available_balance: 0 })
  })

  it('reads a supplier by id and deletes it by supplierId', async () => {
    const id = (await supplierApi.saveSupplier({ supplierId: '', data: { name: '供应商甲', telephone: '13800000000' } })).data
    expect((await supplierApi.getSupplier({ id })).data).toMatchObject({ name: '供应商甲', telephone: '13800000000' })
    await supplierApi.deleteSupplier({ supplierId: id })
    await expectRefusal(supplierApi.getSupplier({ id }), '供应商不存在')
  })

  it('imports customers all or nothing, naming the row of the sheet past skipped blank rows', async () => {
    const headers = ['客户名称', '分类', '关联业务员']
    const sheet = await readSheet(sheetFile(headers, [['导入甲', '批发\\华南', ''], [], ['导入乙', '', '无此人']]))
    await expectRefusal(
      storeApi.importStore({ data: await checkAndMapRows(sheet, CUSTOMER_IMPORT_DESCRIPTOR) }),
      '数据校验错误：第【5】行，关联业务员不存在',
    )
    await expectRefusal(
      storeApi.importStore({ data: [{ name: '导入甲' }, { name: '导入乙', sale_grade: 4 }] }),
      '数据校验错误：第【4】行，售价等级不符合规则',
    )
    await storeApi.importStore({ data: [{ name: '导入甲', cate_names: '批发\\华南' }] })
    const imported = rowsOf((await storeApi.listStore({ pageNo: 1, pageSize: 20, keyword: '导入' })).data)
    expect(imported.map((row) => row.name)).toEqual(['导入甲'])
    expect(imported[0].cate_names).toEqual(['华南'])
  })

  it('exports customers in the template layout that the import reads back unchanged', async () => {
    const group = (await categoryApi.saveCategory({ data: { name: '出口', type: 'store', pid: '' }, id: '' })).data
    const sub = (await categoryApi.saveCategory({ data: { name: '东南亚', type: 'store', pid: group }, id: '' })).data
    const id = (
      await storeApi.saveStore({
        storeId: '',
        data: {
          name: '往返客户',
          code: 'RT-001',
          contact: '王五',
          telephone: '020-12345678',
          address: '广州市天河区',
          cate_ids: [sub],
          sale_grade: 2,
          max_debt_amount: 1200.5,
          remark: '=SUM(A1)',
          state: 0,
        },
      })
    ).data
    const before = (await storeApi.getStore({ storeId: id })).data

    const { fileUrl, fileName } = (await storeApi.exportStore({ ids: [id] })).data
    expect(fileName).toMatch(/\.xlsx$/)
    const file = await httpsRequest(fileUrl)
    expect(file.status).toBe(200)
    const sheet = await readSheet(new Blob([file.body]))
    expect([...sheet.headers].sort()).toEqual(Object.keys(CUSTOMER_IMPORT_DESCRIPTOR).sort())
    const rows = await checkAndMapRows(sheet, CUSTOMER_IMPORT_DESCRIPTOR)
    expect(rows).toHaveLength(1)
    await storeApi.importStore({ data: rows })

    const after = (await storeApi.getStore({ storeId: id })).data
    expect(after).toEqual({ ...before, update_time: expect.any(Number) })
    expect(after).toMatchObject({ remark: '=SUM(A1)', cate_names: ['东南亚'], sale_grade: 2, max_debt_amount: 1200.5, state: 0 })
  })
})
