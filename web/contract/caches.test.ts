import { beforeAll, describe, expect, it } from 'vitest'
import { goodsApi } from '@/api/goods'
import { deptApi } from '@/api/organization/department'
import { roleApi } from '@/api/organization/role'
import { warehouseApi } from '@/api/stock/warehouse'
import { tagApi } from '@/api/system/tag'
import { useDept, useGoods, useRole, useTags, useWarehouse } from '@/hooks/cache'
import { signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

const names = (list: { name?: unknown }[]) => list.map((entry) => entry.name)

// The shared lists of the pickers, filled from the cloud's own answers.
describe('the master-data caches', () => {
  it('offer enabled brands and units, and categories enabled below the top level', async () => {
    await goodsApi.saveBrand({ data: { name: '在用品牌', state: 1 }, id: '' })
    await goodsApi.saveBrand({ data: { name: '停用品牌', state: 0 }, id: '' })
    await goodsApi.saveUnit({ data: { name: '箱', state: 1 }, id: '' })
    const top = (await goodsApi.saveCategory({ data: { name: '停用大类', pid: '', state: 0 }, id: '' })).data
    await goodsApi.saveCategory({ data: { name: '在用小类', pid: top, state: 1 }, id: '' })
    await goodsApi.saveCategory({ data: { name: '停用小类', pid: top, state: 0 }, id: '' })

    const goods = useGoods()
    await Promise.all([goods.loadBrandData(true), goods.loadUnitData(true), goods.loadCategoryData(true)])
    expect(names(goods.brandList.value)).toContain('在用品牌')
    expect(names(goods.brandList.value)).not.toContain('停用品牌')
    expect(goods.brandList.value.every((brand) => brand.value === brand._id)).toBe(true)
    expect(names(goods.unitList.value)).toContain('箱')
    const category = goods.categoryList.value.find((node) => node._id === top)
    expect(category).toMatchObject({ value: top })
    expect(names(category?.children ?? [])).toEqual(['在用小类'])
  })

  it('offer departments enabled below the top level', async () => {
    const top = (await deptApi.save({ data: { name: '停用总部', parent_id: '', state: 0 }, id: '' })).data
    await deptApi.save({ data: { name: '在用分部', parent_id: top, state: 1 }, id: '' })
    await deptApi.save({ data: { name: '停用分部', parent_id: top, state: 0 }, id: '' })
    const { deptList, getDeptList } = useDept()
    await getDeptList()
    expect(names(deptList.value.find((node) => node._id === top)?.children ?? [])).toEqual(['在用分部'])
  })

  it('list every warehouse, tags whose state is 1 or absent, and enabled roles', async () => {
    await warehouseApi.save({ data: { name: '停用仓', state: 0 }, id: '' })
    await tagApi.saveTag({ data: { name: '停用标签', type: 'store', state: 0 }, tagId: '' })
    await tagApi.saveTag({ data: { name: '新标签', type: 'store' }, tagId: '' })
    await roleApi.save({ data: { name: '停用角色', state: 0, permissions: [] }, id: '' })
    await roleApi.save({ data: { name: '在用角色', state: 1, permissions: [] }, id: '' })

    const warehouses = useWarehouse()
    const tags = useTags({ type: 'store' })
    const roles = useRole()
    await Promise.all([warehouses.reloadData(), tags.loadTags(true), roles.getRoleList()])
    expect(names(warehouses.warehouseList.value)).toEqual(expect.arrayContaining(['默认仓库', '停用仓']))
    expect(names(tags.tagList.value)).toContain('新标签')
    expect(names(tags.tagList.value)).not.toContain('停用标签')
    expect(names(roles.roleList.value)).toContain('在用角色')
    expect(names(roles.roleList.value)).not.toContain('停用角色')
  })
})
