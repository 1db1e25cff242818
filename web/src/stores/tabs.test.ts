import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { createApp, nextTick } from 'vue'
import { createMemoryHistory, createRouter, type Router, type RouteRecordRaw } from 'vue-router'
import { useTabsStore } from './tabs'
import { useRouteStore } from './route'

vi.mock('@/http', () => ({ http: {} }))
vi.mock('@/utils/permission', () => ({ hasPermission: () => true }))

const Page = { render: () => null }
const routes: RouteRecordRaw[] = [
  {
    path: '/',
    component: Page,
    children: [{ path: '/home', name: 'HomeIndex', component: Page, meta: { title: '首页', affix: true } }],
  },
  { path: '/a', name: 'A', component: Page, meta: { title: 'A', keepAlive: true } },
  { path: '/b', name: 'B', component: Page, meta: { title: 'B', keepAlive: true } },
  { path: '/c', name: 'C', component: Page, meta: { title: 'C' } },
  { path: '/pin', name: 'Pin', component: Page, meta: { title: 'Pin', affix: true } },
  { path: '/quiet', name: 'Quiet', component: Page, meta: { showInTabs: false, keepAlive: true } },
]

let router: Router

async function visit(path: string) {
  await router.push(path)
  const store = useTabsStore()
  store.addTabItem(router.currentRoute.value)
  store.addCacheItem(router.currentRoute.value)
}

const paths = () => useTabsStore().tabList.map((t) => t.path)

beforeEach(async () => {
  sessionStorage.clear()
  router = createRouter({ history: createMemoryHistory(), routes })
  const pinia = createPinia()
  createApp({}).use(router).use(pinia)
  setActivePinia(pinia)
  useRouteStore().routes = routes
  await router.push('/home')
  useTabsStore().reset()
})

describe('tabs store', () => {
  it('starts from the affixed routes, found at any depth', () => {
    expect(paths()).toEqual(['/home', '/pin'])
  })

  it('replaces a tab opened again with another query instead of adding one', async () => {
    await visit('/a?id=1')
    await visit('/a?id=2')
    expect(paths()).toEqual(['/home', '/pin', '/a'])
    expect(useTabsStore().tabList[2].fullPath).toBe('/a?id=2')
  })

  it('gives no tab to a route kept out of the tab bar, yet caches its page', async () => {
    await visit('/quiet')
    expect(paths()).not.toContain('/quiet')
    expect(useTabsStore().cacheList).toEqual(['Quiet'])
  })

  it('closing the current last free tab goes to the last remaining tab', async () => {
    await visit('/a?id=1')
    await visit('/b')
    useTabsStore().closeCurrent('/b')
    await new Promise((r) => setTimeout(r))
    expect(router.currentRoute.value.fullPath).toBe('/a?id=1')
    expect(useTabsStore().cacheList).toEqual(['A'])
  })

  it('never closes an affixed tab', async () => {
    useTabsStore().deleteTabItem('/pin')
    expect(paths()).toEqual(['/home', '/pin'])
  })

  it('closeOther on an affixed tab keeps every affixed tab', async () => {
    await visit('/a')
    await visit('/b')
    useTabsStore().closeOther('/pin')
    expect(paths()).toEqual(['/home', '/pin'])
    expect(useTabsStore().cacheList).toEqual([])
  })

  it('closeRight closes only the tabs after the given one', async () => {
    await visit('/a')
    await visit('/b')
    await visit('/c')
    const store = useTabsStore()
    store.closeRight('/a')
    expect(paths()).toEqual(['/home', '/pin', '/a'])
    store.closeRight('/not-open')
    expect(paths()).toEqual(['/home', '/pin', '/a'])
  })

  it('closePage closes the tab of a page name', async () => {
    await visit('/a')
    await visit('/c')
    useTabsStore().closePage('A')
    expect(paths()).toEqual(['/home', '/pin', '/c'])
    expect(useTabsStore().cacheList).toEqual([])
  })

  it('init keeps persisted free tabs and resets a list of affixed tabs only', async () => {
    const store = useTabsStore()
    store.tabList = []
    store.init()
    expect(paths()).toEqual(['/home', '/pin'])
    await visit('/a')
    store.init()
    expect(paths()).toEqual(['/home', '/pin', '/a'])
  })

  it('titles the tab of the current page', async () => {
    await visit('/a?id=1')
    const store = useTabsStore()
    expect(store.setTabTitle('')).toBe(false)
    expect(store.setTabTitle('销售单 X')).toBe(true)
    expect(store.tabList[2].meta.title).toBe('销售单 X')
  })

  it('reloads the current page by dropping and restoring its cache entry', async () => {
    await visit('/a')
    const store = useTabsStore()
    store.reloadPage()
    expect(store.reloadFlag).toBe(false)
    expect(store.cacheList).toEqual([])
    await nextTick()
    expect(store.reloadFlag).toBe(true)
    expect(store.cacheList).toEqual(['A'])
  })

  it('closeAll keeps the affixed tabs and goes to the root', async () => {
    await visit('/a')
    useTabsStore().closeAll()
    await new Promise((r) => setTimeout(r))
    expect(paths()).toEqual(['/home', '/pin'])
    expect(router.currentRoute.value.path).toBe('/')
  })
})
