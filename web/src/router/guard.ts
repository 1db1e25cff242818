import type { RouteLocationNormalized, RouteLocationRaw, Router } from 'vue-router'
import { Message } from '@arco-design/web-vue'
import { useUserStore } from '@/stores/user'
import { isOutsideLink, useRouteStore } from '@/stores/route'
import { emitRouteChange } from '@/hooks/useRouteListener'
import { sessionFailureCount } from '@/http/session-failures'
import { TOKEN_INVALID_TEXT } from '@/http/texts'
import { reportPageHide, reportPageShow, type PageRecord } from '@/uni/stat'
import { routeComponent } from './components'

const TOKEN_KEY = 'uni_id_token'
const OPEN_PATHS = ['/login', '/register']

// Set once the route tree of this page load is in the router.
let routesLoaded = false

export function resetRoutesLoaded() {
  routesLoaded = false
}

function loginWithRedirect(to: RouteLocationNormalized): RouteLocationRaw {
  return { path: '/login', query: { redirect: to.path }, replace: true }
}

async function loadSessionAndRoutes(router: Router, to: RouteLocationNormalized) {
  const userStore = useUserStore()
  const failuresBefore = sessionFailureCount()
  try {
    await userStore.getInfo()
    const built = await useRouteStore().generateRoutes(routeComponent)
    // The route store answers a lost session with an empty tree; without this the
    // redirect below would override the request layer's way to sign-in.
    if (sessionFailureCount() !== failuresBefore) throw new Error(TOKEN_INVALID_TEXT)
    try {
      for (const route of built) if (!isOutsideLink(route.path)) router.addRoute(route)
    } catch {
      userStore.resetToken()
      routesLoaded = false
      return loginWithRedirect(to)
    }
    routesLoaded = true
    // Again by path, so that a deep link reaches the page that now exists.
    return { path: to.path, query: to.query, hash: to.hash, replace: true }
  } catch (error) {
    userStore.resetToken()
    // A thrown value that is not an error is named by the guard's own text.
    Message.error(error instanceof Error ? error.message : '路由守卫过程发生错误')
    return loginWithRedirect(to)
  }
}

export function createAuthGuard(router: Router) {
  return async function authGuard(to: RouteLocationNormalized) {
    if (!localStorage.getItem(TOKEN_KEY)) {
      routesLoaded = false
      return OPEN_PATHS.includes(to.path) ? true : '/login'
    }
    if (to.path === '/login' || routesLoaded) return true
    return loadSessionAndRoutes(router, to)
  }
}

function pageRecord(route: RouteLocationNormalized): PageRecord {
  return {
    name: String(route.name),
    title: route.meta.title,
    path: route.fullPath,
    query: route.query,
    params: route.params,
  }
}

/** The route-change hook first, then the authentication guard. */
export function installRouterHooks(router: Router) {
  router.beforeEach((to, from) => {
    emitRouteChange(to, from)
    if (from.name) reportPageHide(pageRecord(from))
  })
  router.beforeEach(createAuthGuard(router))
  router.afterEach((to) => {
    if (to.name) reportPageShow(pageRecord(to))
  })
}
