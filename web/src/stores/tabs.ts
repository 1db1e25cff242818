import { defineStore } from 'pinia'
import { nextTick, ref } from 'vue'
import { useRouter, type RouteLocationNormalized, type RouteRecordRaw } from 'vue-router'
import { useRouteStore } from './route'

/** What a tab keeps of its route. */
export interface TabItem {
  path: string
  fullPath: string
  name?: string
  meta: RouteLocationNormalized['meta']
}

type TabSource = Pick<RouteLocationNormalized, 'path' | 'fullPath' | 'name' | 'meta'>

function toTabItem(route: TabSource): TabItem {
  return {
    path: route.path,
    fullPath: route.fullPath,
    name: typeof route.name === 'string' ? route.name : undefined,
    meta: { ...route.meta },
  }
}

function affixedRoutes(routes: readonly RouteRecordRaw[]): TabItem[] {
  const found: TabItem[] = []
  for (const r of routes) {
    if (r.meta?.affix) {
      found.push({
        path: r.path,
        fullPath: r.path,
        name: typeof r.name === 'string' ? r.name : undefined,
        meta: { ...r.meta },
      })
    }
    if (r.children?.length) found.push(...affixedRoutes(r.children))
  }
  return found
}

export const useTabsStore = defineStore(
  'tabs',
  () => {
    const router = useRouter()
    const tabList = ref<TabItem[]>([])
    const cacheList = ref<string[]>([])
    const reloadFlag = ref(true)

    const currentRoute = () => router.currentRoute.value

    function addTabItem(route: TabSource) {
      const index = tabList.value.findIndex((t) => t.path === route.path)
      if (index >= 0) {
        if (tabList.value[index].fullPath !== route.fullPath) tabList.value[index] = toTabItem(route)
        return
      }
      if (route.meta?.showInTabs !== false) tabList.value.push(toTabItem(route))
    }

    function deleteTabItem(path: string) {
      const index = tabList.value.findIndex((t) => t.path === path && !t.meta?.affix)
      if (index < 0) return
      tabList.value.splice(index, 1)
      const last = tabList.value[tabList.value.length - 1]
      if (path === currentRoute().path && last) router.push(last.fullPath || last.path)
    }

    function clearTabList() {
      tabList.value = affixedRoutes(useRouteStore().routes)
    }

    function addCacheItem(route: TabSource) {
      if (typeof route.name !== 'string' || !route.meta?.keepAlive) return
      if (!cacheList.value.includes(route.name)) cacheList.value.push(route.name)
    }

    function deleteCacheItem(name?: string) {
      cacheList.value = cacheList.value.filter((n) => n !== name)
    }

    function clearCacheList() {
      cacheList.value = []
    }

    function closeCurrent(path: string) {
      deleteCacheItem(tabList.value.find((t) => t.path === path)?.name)
      deleteTabItem(path)
    }

    function closePage(name: string) {
      const tab = tabList.value.find((t) => t.name === name)
      if (tab) closeCurrent(tab.path)
    }

    function closeTabs(tabs: TabItem[]) {
      for (const tab of tabs) {
        deleteTabItem(tab.path)
        deleteCacheItem(tab.name)
      }
    }

    function closeOther(path: string) {
      closeTabs(tabList.value.filter((t) => t.path !== path))
    }

    function closeRight(path: string) {
      const index = tabList.value.findIndex((t) => t.path === path)
      if (index >= 0) closeTabs(tabList.value.slice(index + 1))
    }

    function closeAll() {
      clearTabList()
      clearCacheList()
      router.push('/')
    }

    function reset() {
      clearTabList()
      clearCacheList()
    }

    function init() {
      if (!tabList.value.some((t) => !t.meta?.affix)) reset()
    }

    function setTabTitle(title: string): boolean {
      if (!title) return false
      const route = currentRoute()
      const tab = tabList.value.find((t) => t.fullPath === route.fullPath) ?? tabList.value.find((t) => t.path === route.path)
      if (!tab) return false
      tab.meta = { ...tab.meta, title }
      return true
    }

    function reloadPage() {
      const route = currentRoute()
      if (typeof route.name !== 'string') return
      deleteCacheItem(route.name)
      reloadFlag.value = false
      nextTick(() => {
        reloadFlag.value = true
        addCacheItem(route)
      })
    }

    return {
      tabList,
      cacheList,
      reloadFlag,
      addTabItem,
      deleteTabItem,
      clearTabList,
      setTabTitle,
      addCacheItem,
      deleteCacheItem,
      clearCacheList,
      closeCurrent,
      closePage,
      closeOther,
      closeRight,
      closeAll,
      reset,
      init,
      reloadPage,
    }
  },
  { persist: { key: 'tabs', storage: sessionStorage, pick: ['tabList', 'cacheList', 'reloadFlag'] } },
)
