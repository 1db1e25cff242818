import { beforeAll, describe, expect, it } from 'vitest'
import { companyApi } from '@/api/company'
import { dictApi } from '@/api/system/dict'
import { resetApi } from '@/api/system/reset'
import { settingApi } from '@/api/system/setting'
import { describeEntity, rowsOf } from './support/entity'
import { expectRefusal, signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

describeEntity({
  entity: 'dictionaries',
  record: (serial) => ({ code: `kind${serial}`, state: 1, remark: '' }),
  save: (data, id) => dictApi.saveDict({ data, id }),
  // The screen's box "字典类型名称/编码" is sent as `name`.
  list: ({ keyword, ...page }) => dictApi.listDict({ name: keyword, state: '', ...page }),
  read: (id) => dictApi.getDict({ id }),
  remove: (id) => dictApi.deleteDict({ id }),
  nameRequired: '请输入字典名称',
  missing: '字典不存在',
  paged: true,
  searchable: true,
})

describe('dictionary items', () => {
  it('are saved under their dictionary, paged by code and loaded with every dictionary', async () => {
    await dictApi.saveDict({ data: { name: '颜色', code: 'color', state: 1 }, id: '' })
    const id = (await dictApi.saveDictItem({ data: { code: 'color', name: '红色', value: 'red', state: 1 }, id: '' })).data
    await dictApi.saveDictItem({ data: { code: 'color', name: '蓝色', value: 'blue', state: 1 }, id: '' })
    expect((await dictApi.saveDictItem({ data: { code: 'color', name: '大红', value: 'red', state: 1 }, id })).data).toBe(id)
    expect((await dictApi.getDictItem({ id })).data).toMatchObject({ _id: id, name: '大红', value: 'red' })

    const page = (await dictApi.listDictItem({ code: 'color', pageNo: 2, pageSize: 1 })).data
    expect(page).toEqual({ data: [expect.any(Object)], total: 2 })

    const color = (await dictApi.getDictData()).data.find((dict) => dict.code === 'color')
    expect(color).toMatchObject({ name: '颜色' })
    expect(color?.children?.map((item) => [item.name, item.value])).toEqual(
      expect.arrayContaining([
        ['大红', 'red'],
        ['蓝色', 'blue'],
      ]),
    )
  })

  it.each([
    ['a dictionary code that is not English', { name: '尺码', code: '尺码' }, '格式不对！只能是英文'],
    ['a taken dictionary code', { name: '颜色二', code: 'color' }, '字典编码已存在'],
  ])('refuses %s', async (_, data, text) => {
    await expectRefusal(dictApi.saveDict({ data: { state: 1, ...data }, id: '' }), text)
  })

  it('keep a dictionary code once created, whatever an edit sends', async () => {
    const id = (await dictApi.saveDict({ data: { name: '尺码', code: 'size' }, id: '' })).data
    await dictApi.saveDict({ data: { name: '尺码表', code: 'sizes' }, id })
    expect((await dictApi.getDict({ id })).data).toMatchObject({ name: '尺码表', code: 'size' })
  })

  it('refuses an item of a dictionary that does not exist', async () => {
    await expectRefusal(dictApi.saveDictItem({ data: { code: 'nothing', name: '甲', value: 'a' }, id: '' }), '字典不存在')
  })
})

describe('bill-number rules', () => {
  async function salesRule() {
    const { data } = await settingApi.listBillNoSet({ pageNo: 1, pageSize: 20, keyword: '销售单', state: '' })
    expect(data).toEqual({ data: expect.any(Array), total: expect.any(Number) })
    const rule = rowsOf(data).find((row) => row.name === '销售单')
    expect(rule).toMatchObject({ _id: expect.any(String), prefix: expect.any(String), setNum: expect.any(Number) })
    return rule!
  }

  it('are listed paged, saved by id and read back with the rule text', async () => {
    const rule = await salesRule()
    const saved = await settingApi.saveBillNoSet({
      data: { ...rule, prefix: 'XS', rule: 'YYYYDD', setNum: 3, initSeqNo: 5 },
      id: rule._id,
    })
    expect(saved.data).toBe(rule._id)
    expect(await salesRule()).toMatchObject({ prefix: 'XS', rule: 'YYYYDD', setNum: 3, initSeqNo: 5, desc: '{XS}{YYYYDD}{###}' })
  })

  it.each([
    ['an empty prefix', { prefix: '' }, '请填写编号前缀'],
    ['a prefix of nine characters', { prefix: 'ABCDEFGHI' }, '编号前缀不能超过8个字符'],
    ['six sequence digits', { setNum: 6 }, '请输入编号后缀位数(1~5)'],
    ['a start value of 400', { initSeqNo: 400 }, '请输入编号起步数值(1~399)'],
  ])('refuse %s', async (_, change, text) => {
    const rule = await salesRule()
    await expectRefusal(settingApi.saveBillNoSet({ data: { ...rule, ...change }, id: rule._id }), text)
  })
})

describe('settings', () => {
  it('answer nothing for a group never saved, then the saved values in `data`', async () => {
    expect((await settingApi.getSettingData({ name: 'goods' })).data).toBeNull()
    await settingApi.saveSettingData({ name: 'goods', data: { enableSerialNo: true, priceDigits: 2 } })
    expect((await settingApi.getSettingData({ name: 'goods' })).data?.data).toEqual({ enableSerialNo: true, priceDigits: 2 })
    const groups = (await settingApi.getSettings({ names: ['goods', 'sales'] })).data
    expect(groups).toContainEqual(expect.objectContaining({ name: 'goods', data: { enableSerialNo: true, priceDigits: 2 } }))
  })

  it('store a layout and read it back', async () => {
    const layout = { tableColumns: [{ name: 'goods_name', width: 120 }] }
    await settingApi.saveThemeData({ name: 'salesOrdersForm', data: layout })
    expect((await settingApi.getThemeData({ name: 'salesOrdersForm' })).data?.data).toEqual(layout)
  })

  it('refuse a group without a name', async () => {
    await expectRefusal(settingApi.saveSettingData({ name: '', data: {} }), '缺少配置名称')
  })
})

describe('company switches', () => {
  it('save a switch with its group and refuse values of the wrong kind', async () => {
    await settingApi.saveSettingData({ name: 'stock', data: { disableZeroStockOut: true } })
    expect((await settingApi.getSettingData({ name: 'stock' })).data?.data).toEqual({ disableZeroStockOut: true })
    await expectRefusal(settingApi.saveSettingData({ name: 'global', data: { costCaclType: 4 } }), '成本计算方式不正确')
    await expectRefusal(
      settingApi.saveSettingData({ name: 'goods', data: { enableSerialNo: true, enableMultiSpec: false } }),
      '多规格商品不能关闭',
    )
  })
})

describe('company profile', () => {
  it('is read by members and saved with its checks', async () => {
    const profile = {
      name: '测试商贸',
      contact: '老王',
      telephone: '13800000000',
      address: '文三路',
      trade: 12,
      logoUrl: '',
      admin_name: '王五',
    }
    await companyApi.saveCompany(profile)
    expect((await companyApi.getCompany()).data).toMatchObject({ ...profile, create_time: expect.any(Number) })
    await expectRefusal(companyApi.saveCompany({ ...profile, admin_name: '' }), '请填写管理员姓名')
    await expectRefusal(companyApi.saveCompany({ ...profile, trade: 18 }), '请选择所属行业')
  })
})

describe('data reset', () => {
  it('refuses an empty choice, then clears the chosen kinds', async () => {
    await expectRefusal(resetApi.clearData({ clears: [] }), '请勾选要清除的数据项')
    await settingApi.saveSettingData({ name: 'sales', data: { enableGiftZeroCost: true } })
    await resetApi.clearData({ clears: ['config'] })
    expect((await settingApi.getSettingData({ name: 'sales' })).data).toBeNull()
  })
})
