import mitt, { type Handler } from 'mitt'
import { getCurrentInstance, onUnmounted } from 'vue'
import type { RouteLocationNormalized } from 'vue-router'

export interface RouteChange {
  to: RouteLocationNormalized
  from?: RouteLocationNormalized
}

export const ROUTE_CHANGE = Symbol('ROUTE_CHANGE')

const bus = mitt<Record<typeof ROUTE_CHANGE, RouteChange>>()
let lastRoute: RouteLocationNormalized | undefined

/** Called by the router before every navigation. */
export function emitRouteChange(to: RouteLocationNormalized, from: RouteLocationNormalized) {
  bus.emit(ROUTE_CHANGE, { to, from })
  lastRoute = to
}

export function useRouteListener() {
  const handlers = new Set<Handler<RouteChange>>()

  function listenerRouteChange(handler: (change: RouteChange) => void, immediate = true) {
    bus.on(ROUTE_CHANGE, handler)
    handlers.add(handler)
    if (immediate && lastRoute) handler({ to: lastRoute })
  }

  function removeRouteListener(handler?: (change: RouteChange) => void) {
    const removed = handler ? [handler] : [...handlers]
    for (const h of removed) {
      bus.off(ROUTE_CHANGE, h)
      handlers.delete(h)
    }
  }

  if (getCurrentInstance()) onUnmounted(() => removeRouteListener())

  return { listenerRouteChange, removeRouteListener }
}
