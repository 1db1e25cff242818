/** What the signed-in member holds. */
export interface Grants {
  role: string
  roles: readonly string[]
  permissions: readonly string[]
  userId: string
}

const NO_GRANTS: Grants = { role: '', roles: [], permissions: [], userId: '' }
let currentGrants: () => Grants = () => NO_GRANTS

/** The user store gives the member's grants when it is defined, so that utilities import no store. */
export function setGrantsSource(source: () => Grants): void {
  currentGrants = source
}

// Role keys that hold every permission and every role.
const PRIVILEGED_ROLES = ['creator', 'admin']

export type PermissionValue = string | string[] | false | null | undefined

export function hasPermission(permission: PermissionValue): boolean {
  if (!permission) return true
  if (Array.isArray(permission)) return permission.some((code) => hasPermission(code))
  const { role, permissions } = currentGrants()
  return PRIVILEGED_ROLES.includes(role) || permissions.includes(permission)
}

// Member-level price codes ("bid-price", "cost-price", ...) are all held through this one.
const ALL_PRICES = 'all-price'

/** Whether the member may see the prices of a price code: it or "all-price" is held. */
export function hasPriceCode(code: string): boolean {
  return hasPermission([code, ALL_PRICES])
}

export function hasRole(roleKey: string | null | undefined): boolean {
  if (!roleKey) return false
  const { role, roles } = currentGrants()
  return PRIVILEGED_ROLES.includes(role) || role === roleKey || roles.includes(roleKey)
}

export function isAdmin(): boolean {
  return hasRole('admin')
}

/** Whether a record made by `uid` is the user's own, or the user administers the company. */
export function isSelfOrAdmin(uid: string | null | undefined): boolean {
  if (!uid) return false
  return isAdmin() || uid === currentGrants().userId
}
