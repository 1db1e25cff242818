import type { RouteComponent } from 'vue-router'
import { viewsMap } from './views'

/** The frame of every signed-in page. */
export const Layout = () => import('@/layout/index.vue')
const ParentView = () => import('@/layout/ParentView.vue')

// Keep-alive matches pages by component name, so each page takes its route's name.
function namedView(load: (typeof viewsMap)[string], name: string): RouteComponent {
  return () =>
    load().then((mod) => {
      const component = 'default' in mod ? mod.default : mod
      return { ...component, name }
    })
}

/** The component a route-tree node names: the frame, a holder of sub-routes or a screen. */
export function routeComponent(component: string | undefined, name: string): RouteComponent | undefined {
  if (!component) return undefined
  if (component === 'Layout') return Layout
  if (component === 'ParentView') return ParentView
  const load = viewsMap[component]
  return load && namedView(load, name)
}
