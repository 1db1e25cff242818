import { loadRouteLocation, type Router } from 'vue-router'

/**
 * Loads the screens at `path` ahead of a navigation that is likely to follow, into the route records
 * as the navigation itself would: the navigation then waits on no module import, which resolves only
 * in a later task, after the page it leaves has been laid out and redrawn once more.
 */
export function preloadRoute(router: Router, path: string): void {
  // A failed fetch is reported by the navigation itself, which loads again.
  loadRouteLocation(router.resolve(path)).catch(() => undefined)
}
