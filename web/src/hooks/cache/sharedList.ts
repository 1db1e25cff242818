import { ref, type Ref } from 'vue'
import { runLoad, type CacheOptions } from './load'

/**
 * One list shared by every component of the page, fetched by `reload`.
 * `keep` shapes what is fetched and what a screen hands to `set` alike.
 */
export function createSharedList<T>(fetch: () => Promise<T[]>, keep: (entries: T[]) => T[] = (entries) => entries) {
  const list = ref([]) as Ref<T[]>
  const fetchKept = async () => keep(await fetch())

  return function useSharedList({ onSuccess }: CacheOptions = {}) {
    const loading = ref(false)

    async function reload() {
      if (await runLoad(loading, list, fetchKept)) onSuccess?.()
      return list.value
    }

    /** Fetches only while the list is empty, unless forced. */
    async function load(force = false) {
      return list.value.length && !force ? list.value : reload()
    }

    return {
      loading,
      list,
      reload,
      load,
      set: (entries: T[]) => void (list.value = keep(entries)),
      clear: () => void (list.value = []),
    }
  }
}
