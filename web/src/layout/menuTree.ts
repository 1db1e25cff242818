import type { RouteRecordRaw } from 'vue-router'

/** Only nodes marked `hidden: false` show in the side menus, at every level. */
export function visibleTree(routes: readonly RouteRecordRaw[]): RouteRecordRaw[] {
  return routes
    .filter((r) => r.meta?.hidden === false)
    .map((r) => ({ ...r, children: r.children ? visibleTree(r.children) : undefined }) as RouteRecordRaw)
}

export function showingChildren(node: RouteRecordRaw): RouteRecordRaw[] {
  return (node.children ?? []).filter((c) => c.meta?.hidden === false)
}

export type MenuEntry =
  | { kind: 'none' }
  | { kind: 'sub'; node: RouteRecordRaw; children: RouteRecordRaw[] }
  | { kind: 'item'; key: string; title?: string; icon?: RouteRecordRaw }

/** How one route renders in a menu: nothing, a sub-menu or a single item. */
export function menuEntry(node: RouteRecordRaw): MenuEntry {
  if (node.meta?.hidden) return { kind: 'none' }
  const children = showingChildren(node)
  const represented = children[children.length - 1] ?? node
  const hasGrandChildren = represented !== node && !!represented.children?.length
  if (children.length >= 2 || hasGrandChildren || node.meta?.alwaysShow) {
    return { kind: 'sub', node, children }
  }
  const hasIcon = represented.meta?.svgIcon || represented.meta?.icon
  return {
    kind: 'item',
    key: represented.path,
    title: represented.meta?.title,
    icon: hasIcon ? represented : node,
  }
}

function containsPath(node: RouteRecordRaw, path: string): boolean {
  return node.path === path || (node.children ?? []).some((c) => containsPath(c, path))
}

/** The first top-level entry holding a node at this path. */
export function topEntryOf(tree: RouteRecordRaw[], path: string): RouteRecordRaw | undefined {
  return tree.find((node) => containsPath(node, path))
}
