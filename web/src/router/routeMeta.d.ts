import 'vue-router'

// Display fields every route record carries from its route-tree node.
declare module 'vue-router' {
  interface RouteMeta {
    hidden?: boolean
    keepAlive?: boolean
    title?: string
    svgIcon?: string
    icon?: string
    affix?: boolean
    breadcrumb?: boolean
    showInTabs?: boolean
    showInEnds?: boolean
    activeMenu?: string
    alwaysShow?: boolean
  }
}
