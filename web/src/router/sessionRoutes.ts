import type { Router } from 'vue-router'
import { useRouteStore } from '@/stores/route'
import { setUserNavigation, type UserNavigation } from '@/stores/user'
import { resetRoutesLoaded } from './guard'

/** A change of session takes the old session's routes out of the router and loads the new one's on the next navigation. */
export function userNavigation(router: Router): UserNavigation {
  return {
    removeSessionRoutes() {
      try {
        for (const route of useRouteStore().asyncRoutes) {
          if (route.name && router.hasRoute(route.name)) router.removeRoute(route.name)
        }
      } catch {
        window.location.reload()
      }
    },
    reloadRoutes: resetRoutesLoaded,
  }
}

/** Gives the user store its way to the router. */
export function startUserNavigation(router: Router): void {
  setUserNavigation(userNavigation(router))
}
