import { send } from '../send'
import type { AnyRecord, IdQuery, Rows } from '../types'

/** The sample menu editor; its actions begin with "/". */
export const menuApi = {
  getMenuList: () => send<Rows>('/system/menu/getMenuList'),
  getMenuDetail: (query: IdQuery) => send<AnyRecord>('/system/menu/getMenuDetail', query),
  getMenuOptions: () => send<Rows>('/system/menu/getMenuOptions'),
  getRoleMenuIds: (query: { role: string }) => send<string[]>('/system/role/getRoleMenuIds', query),
}
