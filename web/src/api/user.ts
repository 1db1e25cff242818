import type { RouteMeta } from 'vue-router'
import { http } from '@/http'
import type { Answer } from './types'

/** The signed-in account. */
export interface UserInfo {
  _id: string
  nickname: string
  avatar: string
  [key: string]: unknown
}

/** The current membership. */
export interface CompanyInfo {
  _id: string
  name: string
  role: string
  role_ids: string[]
  permissions: string[]
  member_name?: string
  [key: string]: unknown
}

/** The session: the account and, once one is chosen, its membership. */
export interface LoginInfo {
  userInfo: UserInfo
  companyInfo?: CompanyInfo
}

/** An entry of the user's company list. */
export interface CompanyItem {
  _id: string
  name: string
  logoUrl: string
  role: string
  role_name: string
}

/** The account page's record: what is set and what is confirmed. */
export interface AccountRecord {
  _id: string
  avatar?: string
  nickname?: string
  username?: string
  username_confirmed?: boolean
  password_confirmed?: boolean
  mobile?: string
  mobile_confirmed?: boolean
  weixin_confirmed?: boolean
}

/** A node of the route tree the cloud returns for the membership; its display fields become `meta`. */
export type RouteNode = RouteMeta & {
  path: string
  name?: string
  component?: string
  redirect?: string
  sort?: number
  permission?: string | string[]
  children?: RouteNode[]
}

/** Session and account of the signed-in user. */
export const userApi = {
  getUserLoginInfo: (): Answer<LoginInfo> => http.post('user/getUserLoginInfo', {}),
  getUserInfo: (): Answer<UserInfo> => http.get('user/getUserInfo', {}),
  getUserAccount: (): Answer<AccountRecord | null> => http.get('user/getUserAccount', {}),
  getUserCompanys: (): Answer<CompanyItem[] | null> => http.get('user/getUserCompanys', {}),
  getUserCompany: (query: { companyId: string; setDefault?: boolean }): Answer<CompanyInfo> =>
    http.get('user/getUserCompany', query),
  getUserRoutes: (): Answer<RouteNode[] | null> => http.get('user/getUserRoutes', {}),
  updateUserAccount: (query: { data: object; type: string }): Answer<unknown> => http.post('user/updateUserAccount', query),
  /** A true value when the name is taken. */
  checkUserName: (query: { value: string }): Answer<unknown> => http.get('user/checkUserName', { type: 'username', ...query }),
}
