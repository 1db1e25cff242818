import { describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { createApp } from 'vue'
import { createMemoryHistory, createRouter, type RouteRecordRaw } from 'vue-router'
import type { RouteNode } from '@/api/user'
import { buildRoute, convertRouteTree, isOutsideLink, useRouteStore } from './route'
import { routeComponent } from '@/router/components'
import { viewsMap } from '@/router/views'

const get = vi.hoisted(() => vi.fn())
vi.mock('@/http', () => ({ http: { get } }))
vi.mock('@/utils/permission', () => ({ hasPermission: (p: unknown) => !p || p === 'held' }))

const holdsOnly = (held: string[]) => (p: RouteNode['permission']) =>
  !p || (Array.isArray(p) ? p.some((c) => held.includes(c)) : held.includes(p))

describe('route tree conversion', () => {
  it('drops a node whose permission is not held together with its sub-tree', () => {
    const tree: RouteNode[] = [
      { path: '/sales', permission: 'sales', children: [{ path: '/sales/list', permission: 'held' }] },
      { path: '/goods', permission: ['x', 'held'], children: [{ path: '/goods/a', permission: 'x' }, { path: '/goods/b' }] },
    ]
    const routes = convertRouteTree(tree, holdsOnly(['held']), routeComponent)
    expect(routes.map((r) => r.path)).toEqual(['/goods'])
    expect(routes[0].children!.map((r) => r.path)).toEqual(['/goods/b'])
  })

  it('sorts siblings by sort, missing as 0, keeping the cloud order on ties', () => {
    const tree: RouteNode[] = [
      { path: '/c', sort: 2 },
      { path: '/a' },
      {
        path: '/b',
        sort: 1,
        children: [
          { path: '/b/2', sort: 5 },
          { path: '/b/1', sort: -1 },
        ],
      },
      { path: '/a2', sort: 0 },
    ]
    const routes = convertRouteTree(tree, () => true, routeComponent)
    expect(routes.map((r) => r.path)).toEqual(['/a', '/a2', '/b', '/c'])
    expect(routes[2].children!.map((r) => r.path)).toEqual(['/b/1', '/b/2'])
  })

  it('derives missing names from the path and carries display fields in meta', () => {
    const route = buildRoute(
      {
        path: '/sales/orders',
        redirect: 'noRedirect',
        sort: 3,
        permission: 'p',
        hidden: false,
        title: '销售',
        keepAlive: true,
        children: [{ path: '/sales/orders/ordersList', name: 'Own', hidden: true }],
      },
      routeComponent,
    )
    expect(route.name).toBe('SalesOrders')
    expect(route.redirect).toBe('noRedirect')
    expect(route.meta).toMatchObject({ hidden: false, title: '销售', keepAlive: true })
    expect(route).not.toHaveProperty('sort')
    expect(route).not.toHaveProperty('permission')
    expect(route.children![0]).toMatchObject({ name: 'Own', meta: { hidden: true } })
  })

  it('gives an outside link no name', () => {
    expect(buildRoute({ path: 'https://example.com/help' }, routeComponent).name).toBeUndefined()
    expect(isOutsideLink('https://example.com/help')).toBe(true)
    expect(isOutsideLink('/x/http://y')).toBe(true)
    expect(isOutsideLink('/sales')).toBe(false)
  })

  it('resolves frame, holder and screens; an unknown view gets no page', async () => {
    const [frame, holder, screen, unknown, none] = [
      { path: '/a', component: 'Layout' },
      { path: '/b', component: 'ParentView' },
      { path: '/c', component: 'result/success/index' },
      { path: '/d', component: 'no/such/view' },
      { path: '/e' },
    ].map((n) => buildRoute(n, routeComponent) as RouteRecordRaw & { component?: () => Promise<any> })
    expect(frame.component).toBeTypeOf('function')
    expect(holder.component).toBeTypeOf('function')
    expect(unknown.component).toBeUndefined()
    expect(none.component).toBeUndefined()
    // Kept alive by name: the page takes its route's name.
    expect((await screen.component!()).name).toBe('C')
  })

  it('maps every view path, the unbuilt ones to a placeholder', () => {
    expect(Object.keys(viewsMap)).toHaveLength(198)
    expect(viewsMap['system/role/PermModal_']).toBeTypeOf('function')
  })
})

describe('route store', () => {
  function setup() {
    const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/login', component: {} }] })
    const pinia = createPinia()
    createApp({}).use(router).use(pinia)
    setActivePinia(pinia)
    return useRouteStore()
  }

  it('keeps the static routes first and answers a copy of the built ones', async () => {
    get.mockResolvedValueOnce({
      data: [
        { path: '/home2', title: 'x' },
        { path: '/secret', permission: 'no' },
      ],
    })
    const store = setup()
    const built = await store.generateRoutes(routeComponent)
    expect(get).toHaveBeenCalledWith('user/getUserRoutes', {})
    expect(built.map((r) => r.path)).toEqual(['/home2'])
    expect(store.routes.map((r) => r.path)).toEqual(['/login', '/home2'])
    expect(store.asyncRoutes).not.toBe(built)
  })

  it('answers an empty list and changes nothing when loading fails', async () => {
    get.mockRejectedValueOnce(new Error('offline'))
    const store = setup()
    expect(await store.generateRoutes(routeComponent)).toEqual([])
    expect(store.routes).toEqual([])
  })
})
