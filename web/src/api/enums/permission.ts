import catalogue from '../../../../cloud/data/permissions.json'

export interface PermissionModule {
  module: string
  name: string
  /** Menu ids in order; ids without a menu entry are skipped. */
  children: string[]
}

export interface PermissionMenu {
  menu_id: string
  name: string
  permissions: string[]
  /** The page of the companion mobile client; unused here. */
  url: string
}

export interface PermissionCode {
  code: string
  name: string
  desc?: string
}

/** Role codes: one catalogue shared with the cloud, which refuses anything outside it. */
export const PERMISSION_MODULES: readonly PermissionModule[] = catalogue.modules
export const PERMISSION_MENUS: readonly PermissionMenu[] = catalogue.menus
export const PERMISSION_CODES: readonly PermissionCode[] = catalogue.codes

/** Member-level codes, held whatever the roles. */
export const ALL_PRICE_CODE: PermissionCode = catalogue.member.prices.all
export const PRICE_CODES: readonly PermissionCode[] = catalogue.member.prices.codes
export const ALL_WAREHOUSE_CODE: PermissionCode = catalogue.member.warehouses.all
export const WAREHOUSE_CODE_PREFIX: string = catalogue.member.warehouses.prefix
export const OTHERS_RECORD_CODES: readonly PermissionCode[] = catalogue.member.others
export const NEW_MEMBER_CODES: readonly string[] = catalogue.member.defaults

/** The mark in a member's `role_ids` that makes it an administrator. */
export const ADMIN_ROLE: PermissionCode = catalogue.administrator
