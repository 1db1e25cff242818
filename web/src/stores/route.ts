import { defineStore } from 'pinia'
import { ref } from 'vue'
import { useRouter, type RouteComponent, type RouteRecordRaw } from 'vue-router'
import { userApi, type RouteNode } from '@/api/user'
import { hasPermission } from '@/utils/permission'
import { pathToRouteName } from '@/utils/route'
import { filterNodeTree } from '@/utils/tree'

/** Outside links stay in the menus; the router never gets them. */
export function isOutsideLink(path: string): boolean {
  return path.includes('http://') || path.includes('https://')
}

/** Ascending by `sort` (missing counts as 0); equal values keep the cloud's order. */
export function sortNodes(nodes: RouteNode[]): RouteNode[] {
  return [...nodes].sort((a, b) => (a.sort ?? 0) - (b.sort ?? 0))
}

/** The component of a route-tree node's `component` name; the router knows them. */
export type RouteComponentOf = (component: string | undefined, name: string) => RouteComponent | undefined

export function buildRoute(node: RouteNode, componentOf: RouteComponentOf): RouteRecordRaw {
  // sort and permission are used up by the conversion.
  const { path, name: given, component: view, redirect, sort: _sort, permission: _permission, children, ...meta } = node
  const name = given || pathToRouteName(path)
  const component = componentOf(view, name)
  const record = {
    path,
    name: name || undefined,
    redirect,
    meta,
    children: children ? sortNodes(children).map((child) => buildRoute(child, componentOf)) : undefined,
    ...(component ? { component } : {}),
  }
  return record as RouteRecordRaw
}

/** The tree as routes: nodes whose permission is not held go with their sub-tree; siblings sorted. */
export function convertRouteTree(
  tree: RouteNode[],
  holds: (permission: RouteNode['permission']) => boolean,
  componentOf: RouteComponentOf,
): RouteRecordRaw[] {
  return sortNodes(filterNodeTree(tree, (node) => holds(node.permission))).map((node) => buildRoute(node, componentOf))
}

export const useRouteStore = defineStore(
  'route',
  () => {
    const router = useRouter()
    const routes = ref<RouteRecordRaw[]>([])
    const asyncRoutes = ref<RouteRecordRaw[]>([])

    async function generateRoutes(componentOf: RouteComponentOf): Promise<RouteRecordRaw[]> {
      try {
        const res = await userApi.getUserRoutes()
        const built = convertRouteTree(res.data ?? [], (p) => hasPermission(p), componentOf)
        routes.value = [...router.options.routes, ...built]
        asyncRoutes.value = built
        // Loaded here rather than with the store, which every start loads.
        const { cloneDeep } = await import('lodash-es')
        return cloneDeep(built)
      } catch {
        return []
      }
    }

    return { routes, asyncRoutes, generateRoutes }
  },
  { persist: { key: 'route', pick: ['routes', 'asyncRoutes'] } },
)
