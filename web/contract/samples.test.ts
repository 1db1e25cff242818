import { beforeAll, describe, expect, it } from 'vitest'
import { fileApi } from '@/api/file'
import { roleApi } from '@/api/organization/role'
import { menuApi, type MenuItem } from '@/api/system/menu'
import { expectRefusal, signInAsAdministrator } from './support/session'

beforeAll(signInAsAdministrator)

// The file library and the menu editor's reads through the client library.
describe('sample pages', () => {
  it('lists the company files as records and refuses an unknown type', async () => {
    const { data } = await fileApi.getFileList({ fileType: '0' })
    expect(data.records).toEqual([])
    await expectRefusal(fileApi.getFileList({ fileType: '9' }), '文件类型不正确')
  })

  it('reads the menu tree, one item and the options', async () => {
    const { data: tree } = await menuApi.getMenuList()
    const system = tree.find((item) => item.id === '/system')!
    expect(system).toMatchObject({ type: 1, parentId: '', title: '系统管理', permission: 'manager-admin' })
    expect(system.children!.map((item: MenuItem) => item.id)).toContain('/system/menu')

    const { data: item } = await menuApi.getMenuDetail({ id: '/file' })
    expect(item).toMatchObject({ id: '/file', type: 2, parentId: '/files', component: 'file/main/index', status: 1 })
    await expectRefusal(menuApi.getMenuDetail({ id: '/nowhere' }), '菜单不存在')

    const { data: options } = await menuApi.getMenuOptions()
    expect(options.map((option) => option.id)).toEqual(tree.map((entry) => entry.id))
    expect(Object.keys(options[0]).sort()).toEqual(['children', 'id', 'title'])
  })

  it('answers the pages a role reaches by its code', async () => {
    await roleApi.save({ data: { name: '开单员', code: 'clerk', permissions: ['sales-orders-query'] }, id: '' })
    const { data: ids } = await menuApi.getRoleMenuIds({ role: 'clerk' })
    expect(ids).toContain('/sales/orders/ordersList')
    expect(ids).not.toContain('/system/menu')
    expect((await menuApi.getRoleMenuIds({ role: 'nobody' })).data).toEqual([])
  })
})
