import { ref } from 'vue'
import { onBeforeRouteUpdate, useRoute as useVueRoute, useRouter } from 'vue-router'
import { useTabsStore } from '@/stores/tabs'

/** Route access for pages that close their own tab. */
export function useRoute() {
  const route = useVueRoute()
  const router = useRouter()
  const tabsStore = useTabsStore()
  // The page's own path: a close that runs after the user has moved on
  // (a follow-up timer, a late reply) must not close the page now in front.
  const ownPath = ref(route.path)
  onBeforeRouteUpdate((to) => {
    ownPath.value = to.path
  })

  function closePage(path: string) {
    tabsStore.closeCurrent(path)
  }

  function closeCurrent() {
    tabsStore.closeCurrent(ownPath.value)
  }

  return { route, router, closePage, closeCurrent }
}
