import { ref, type Ref } from 'vue'
import { runLoad, type CacheOptions } from './load'

/** One list shared by every component of the page, fetched by `reload`. */
export function createSharedList<T>(fetch: () => Promise<T[]>) {
  const list = ref([]) as Ref<T[]>

  return function useSharedList({ onSuccess }: CacheOptions = {}) {
    const loading = ref(false)

    async function reload() {
      if (await runLoad(loading, list, fetch)) onSuccess?.()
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
      set: (entries: T[]) => void (list.value = entries),
      clear: () => void (list.value = []),
    }
  }
}
