import { deptApi } from '@/api/organization/department'
import type { AnyRecord } from '@/api/types'
import type { CacheOptions } from './load'
import { enabledBelowTop, rowsOf } from './rules'
import { createSharedList } from './sharedList'

const useDeptList = createSharedList<AnyRecord>(async () => {
  const { data } = await deptApi.list({ tree: true })
  return enabledBelowTop(rowsOf(data))
})

export function useDept(options: CacheOptions = {}) {
  const { loading, list, reload, set, clear } = useDeptList(options)
  return { loading, deptList: list, getDeptList: reload, setDeptList: set, clear }
}
