import { tagApi } from '@/api/system/tag'
import { rowsOf } from './rules'
import { createTypedCache } from './typedCache'

const useTagCache = createTypedCache(async (type) => {
  const { data } = await tagApi.listTag({ type, showCount: true })
  // Tags without a state are usable.
  return rowsOf(data).filter((tag) => tag.state === undefined || tag.state === 1)
})

export function useTags({ type }: { type: string }) {
  const { loading, list, load, set, clear } = useTagCache(type)
  return { loading, tagList: list, loadTags: load, setTags: set, clear }
}
