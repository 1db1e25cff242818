import { categoryApi } from '@/api/system/category'
import { filterNodeTree } from '@/utils/tree'
import { isEnabled, rowsOf } from './rules'
import { createTypedCache } from './typedCache'

// Party categories drop disabled nodes at every level, the top included.
const useCateCache = createTypedCache(async (type) => {
  const { data } = await categoryApi.listCategory({ type, tree: true })
  return filterNodeTree(rowsOf(data), isEnabled)
})

export function useCates({ type }: { type: string }) {
  const { loading, list, load, set, clear } = useCateCache(type)
  return { loading, cateList: list, loadCates: load, setCates: set, clear }
}
