import { categoryApi } from '@/api/system/category'
import type { AnyRecord } from '@/api/types'
import { deepClone, filterNodeTree } from '@/utils/tree'
import { isEnabled, rowsOf } from './rules'
import { createTypedCache } from './typedCache'

// Party categories drop disabled nodes at every level, the top included.
// The group screen hands over its whole tree, so it is copied before pruning.
const usableCates = (tree: AnyRecord[]) => filterNodeTree(deepClone(tree), isEnabled)

const useCateCache = createTypedCache(async (type) => {
  const { data } = await categoryApi.listCategory({ type, tree: true })
  return usableCates(rowsOf(data))
})

export function useCates({ type }: { type: string }) {
  const { loading, list, load, set, clear } = useCateCache(type)
  return { loading, cateList: list, loadCates: load, setCates: (tree: AnyRecord[]) => set(usableCates(tree)), clear }
}
