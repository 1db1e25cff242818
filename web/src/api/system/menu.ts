import { send } from '../send'
import type { IdQuery } from '../types'

/** 1 directory, 2 menu, 3 button. */
export type MenuType = 1 | 2 | 3

/** One item of the cloud's menu tree. */
export interface MenuItem {
  id: string
  type: MenuType
  parentId: string
  title: string
  path: string
  component: string
  redirect: string
  permission: string
  icon: string
  svgIcon: string
  sort: number
  status: number
  keepAlive: boolean
  hidden: boolean
  breadcrumb: boolean
  showInTabs: boolean
  alwaysShow: boolean
  children?: MenuItem[]
}

/** The menu tree reduced for permission assignment. */
export interface MenuOption {
  id: string
  title: string
  children?: MenuOption[]
}

/** The sample menu editor; its actions begin with "/". */
export const menuApi = {
  getMenuList: () => send<MenuItem[]>('/system/menu/getMenuList'),
  getMenuDetail: (query: IdQuery) => send<MenuItem>('/system/menu/getMenuDetail', query),
  getMenuOptions: () => send<MenuOption[]>('/system/menu/getMenuOptions'),
  getRoleMenuIds: (query: { role: string }) => send<string[]>('/system/role/getRoleMenuIds', query),
}
