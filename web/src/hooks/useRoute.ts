import { useRoute as useVueRoute, useRouter } from 'vue-router'
import { useTabsStore } from '@/stores/tabs'

/** Route access for pages that close their own tab. */
export function useRoute() {
  const route = useVueRoute()
  const router = useRouter()
  const tabsStore = useTabsStore()

  function closePage(path: string) {
    tabsStore.closeCurrent(path)
  }

  function closeCurrent() {
    tabsStore.closeCurrent(route.path)
  }

  return { route, router, closePage, closeCurrent }
}
