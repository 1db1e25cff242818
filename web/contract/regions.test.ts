import { beforeAll, describe, expect, it } from 'vitest'
import { commonApi } from '@/api/common'
import { areaApi } from '@/api/system/area'
import { categoryApi } from '@/api/system/category'
import { rowsOf } from './support/entity'
import { signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

describe('regions', () => {
  it('answer the provinces for an empty parent code, then cities and districts by code', async () => {
    const provinces = (await commonApi.getRegions({ parentCode: '' })).data
    const zhejiang = provinces.find((region) => region.name === '浙江省')
    expect(zhejiang).toEqual({ code: '330000', name: '浙江省', parent_code: '', type: 0 })
    const cities = (await commonApi.getRegions({ parentCode: '330000' })).data
    const hangzhou = cities.find((region) => region.name === '杭州市')
    expect(hangzhou).toMatchObject({ parent_code: '330000', type: 1, code: expect.stringMatching(/^\d{6}$/) })
    const districts = (await commonApi.getRegions({ parentCode: hangzhou!.code })).data
    expect(districts).toContainEqual(expect.objectContaining({ name: '西湖区', parent_code: hangzhou!.code, type: 2 }))
  })

  it('answer no regions below an unknown code', async () => {
    expect((await commonApi.getRegions({ parentCode: '999999' })).data).toEqual([])
  })
})

describe('sales areas', () => {
  it('are the area groups, answered as a tree for the area picker', async () => {
    const east = (await categoryApi.saveCategory({ data: { name: '华东区', type: 'area', pid: '' }, id: '' })).data
    const city = (await categoryApi.saveCategory({ data: { name: '杭州片', type: 'area', pid: east }, id: '' })).data
    const tree = rowsOf((await areaApi.listArea()).data).find((node) => node._id === east)
    expect(tree).toMatchObject({ name: '华东区', children: [expect.objectContaining({ _id: city, name: '杭州片' })] })
  })
})
