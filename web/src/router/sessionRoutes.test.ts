import { describe, expect, it, vi } from 'vitest'
import { createApp } from 'vue'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter } from 'vue-router'
import { useRouteStore } from '@/stores/route'
import { useUserStore } from '@/stores/user'
import { startUserNavigation } from './sessionRoutes'

vi.mock('@/uni/identity', () => ({ uniIdCo: { logout: vi.fn() } }))

describe('the user store on the router', () => {
  it('signing out takes the session routes out and leaves the fixed ones', async () => {
    const page = { render: () => null }
    const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/login', name: 'Login', component: page }] })
    const pinia = createPinia()
    createApp({}).use(router).use(pinia)
    setActivePinia(pinia)
    router.addRoute({ path: '/sales', name: 'Sales', component: page })
    useRouteStore().asyncRoutes = [
      { path: '/sales', name: 'Sales', component: page },
      { path: '/never-added', name: 'NeverAdded', component: page },
    ]
    startUserNavigation(router)

    await useUserStore().logout()

    expect(router.getRoutes().map((route) => route.name)).toEqual(['Login'])
  })
})
