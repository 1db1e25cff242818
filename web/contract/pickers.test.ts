import { beforeAll, describe, expect, it } from 'vitest'
import { commonApi } from '@/api/common'
import { dynamicApi } from '@/api/dynamic'
import { memberApi } from '@/api/organization/member'
import { recogniseAddress } from '@/components/PvAddressParser/recognise'
import { http } from '@/http'
import { rowFormula } from '@/utils/formula'
import { rowsOf } from './support/entity'
import { signInAs, signInAsAdministrator } from './support/session'

// Loading the parser's tables keeps Node busy long enough for the cloud to
// close an idle connection; load them before any connection is open.
beforeAll(async () => {
  await recogniseAddress('张三')
  await signInAsAdministrator()
})

describe('line formulas in the cloud', () => {
  it('answer a column without a function with the line value and refuse an unknown function', async () => {
    const row = await rowFormula.getRowData(
      { goods_cnt: 2, goods_price: 3, note: 'a&b' },
      [
        { name: 'total_money', label: '金额', valueFunc: 'comTotalMoneyFunc' },
        { name: 'note', label: '备注', valueFunc: '' },
      ],
      dynamicApi.getRowDatas,
    )
    expect(row).toMatchObject({ total_money: 6, note: 'a&b' })
    await expect(
      rowFormula.getRowData({}, [{ name: 'x', label: 'X', valueFunc: 'myFunc' }], dynamicApi.getRowDatas),
    ).rejects.toThrow('未知计算函数：myFunc')
  })
})

describe('scenes', () => {
  it('are scanned and completed by another signed-in member and polled to 9 with their data', async () => {
    const phone = { username: 'changjing01', password: 'pass123' }
    const member = (await memberApi.save({ data: { name: '外勤', telephone: '13800000031', state: 1 }, id: '' })).data
    await memberApi.updateAccount({ id: member, data: { type: 'account', ...phone } })
    const { user_id } = (await memberApi.detail({ id: member })).data
    await memberApi.saveAccount({ id: member, data: { user_id, user_state: 1, platforms: ['pc'] } })
    const { sceneId, qrcode } = (await commonApi.createSceneQrCode({ scene: 'local', data: {} })).data
    expect(qrcode).toMatch(/^data:image\/svg\+xml/)
    expect((await commonApi.getScene({ scene: 'local', sceneId })).data.state).toBe(0)

    const place = { latitude: 30.27, longitude: 120.15, address: '文三路100号', name: '门店' }
    try {
      await signInAs(phone)
      await http.post('common/scanScene', { sceneId })
      expect((await commonApi.getScene({ scene: 'local', sceneId })).data.state).toBe(1)
      await http.post('common/completeScene', { sceneId, data: place })
    } finally {
      await signInAsAdministrator()
    }

    expect((await commonApi.getScene({ scene: 'local', sceneId })).data).toMatchObject({ state: 9, data: place })
    expect((await commonApi.getScene({ scene: 'input', sceneId })).data.state).toBe(-1)
  })
})

describe('the member picker', () => {
  it('finds members by keyword and by id', async () => {
    const all = rowsOf((await memberApi.list({ pageSize: 20, simple: true, state: 1 })).data)
    expect(all.length).toBeGreaterThan(0)
    expect(Object.keys(all[0]).sort()).toEqual(['_id', 'name'])
    const byId = rowsOf((await memberApi.list({ keyword: '', pageSize: 20, simple: true, state: 1, ids: [all[0]._id] })).data)
    expect(byId).toEqual([all[0]])
    expect(rowsOf((await memberApi.list({ keyword: '没有这个人', pageSize: 20, simple: true })).data)).toEqual([])
  })
})

describe('recognised addresses', () => {
  it.each([
    '张三 13812345678 浙江省杭州市西湖区文三路100号',
    '李四 0571-88886666 杭州市临平区南苑街道藕花洲大街1号 310000',
    '王五，13900001111，北京市朝阳区建国路88号',
  ])(
    'name a district the cloud lists under its city: %s',
    async (text) => {
      const { code } = await recogniseAddress(text)
      const city = code.slice(0, 4) + '00'
      const districts = (await commonApi.getRegions({ parentCode: city })).data
      expect(districts.map((r) => r.code)).toContain(code)
      const cities = (await commonApi.getRegions({ parentCode: code.slice(0, 2) + '0000' })).data
      expect(cities.map((r) => r.code)).toContain(city)
    },
    60_000,
  )

  it('name 东莞 by a code the cloud lists as a city of 广东', async () => {
    const { code } = await recogniseAddress('赵六 13711112222 广东省东莞市南城街道鸿福路1号')
    expect(code).toBe('441900')
    expect((await commonApi.getRegions({ parentCode: '440000' })).data.map((r) => r.code)).toContain(code)
  })
})
