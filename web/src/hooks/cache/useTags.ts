import { tagApi } from '@/api/system/tag'
import type { AnyRecord } from '@/api/types'
import { rowsOf } from './rules'
import { createTypedCache } from './typedCache'

// Tags without a state are usable.
const usableTags = (tags: AnyRecord[]) => tags.filter((tag) => tag.state === undefined || tag.state === 1)

const useTagCache = createTypedCache(async (type) => {
  const { data } = await tagApi.listTag({ type, showCount: true })
  return usableTags(rowsOf(data))
})

export function useTags({ type }: { type: string }) {
  const { loading, list, load, set, clear } = useTagCache(type)
  return { loading, tagList: list, loadTags: load, setTags: (tags: AnyRecord[]) => set(usableTags(tags)), clear }
}
