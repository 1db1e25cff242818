import type { AnyRecord } from '@/api/types'
import { createSharedList } from './sharedList'

/** Lists kept per type (tag type, category type), each shared by the whole page. */
export function createTypedCache(fetch: (type: string) => Promise<AnyRecord[]>) {
  const caches = new Map<string, ReturnType<typeof createSharedList<AnyRecord>>>()

  return function useTyped(type: string) {
    let cache = caches.get(type)
    if (!cache) {
      cache = createSharedList(() => fetch(type))
      caches.set(type, cache)
    }
    return cache()
  }
}
