import { onMounted, watch } from 'vue'
import { useRoute, type LocationQuery } from 'vue-router'

/**
 * The filters a list screen takes from its route query. The first opening
 * applies them and loads. Another screen may reach the list again while it is
 * kept open, with other filters in the query: those apply and the list loads
 * again; coming back to the tab with the same query keeps what the user set.
 */
export function useRouteFilters<T extends object>(
  read: (query: LocationQuery) => T | undefined,
  apply: (given: T) => void,
  load: () => unknown,
): void {
  const route = useRoute()
  const ownPath = route.path
  let applied = ''

  function applyGiven() {
    const given = read(route.query)
    applied = JSON.stringify(given ?? {})
    if (given) apply(given)
  }

  onMounted(() => {
    applyGiven()
    load()
  })

  watch(
    () => route.fullPath,
    () => {
      if (route.path !== ownPath) return
      const given = read(route.query)
      if (!given || JSON.stringify(given) === applied) return
      applyGiven()
      load()
    },
  )
}
