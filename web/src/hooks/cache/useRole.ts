import { roleApi, type Role } from '@/api/organization/role'
import type { CacheOptions } from './load'
import { enabledOnly, rowsOf } from './rules'
import { createSharedList } from './sharedList'

// Pickers see at most the first page of 99 roles.
const ROLE_PAGE = { pageNo: 1, pageSize: 99 }

const useRoleList = createSharedList<Role>(async () => {
  const { data } = await roleApi.list(ROLE_PAGE)
  return enabledOnly(rowsOf(data))
})

export function useRole(options: CacheOptions = {}) {
  const { loading, list, reload, set, clear } = useRoleList(options)
  return { loading, roleList: list, getRoleList: reload, setRoleList: set, clear }
}
