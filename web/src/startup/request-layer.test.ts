import { describe, expect, it, vi } from 'vitest'
import { createPinia, setActivePinia } from 'pinia'
import { createMemoryHistory, createRouter } from 'vue-router'
import { useUserStore } from '@/stores/user'
import { sessionLostHandlers } from './request-layer'

async function routerAt(path: string) {
  const page = { render: () => null }
  const router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/login', component: page },
      { path: '/sales', component: page },
      { path: '/result/error/403', component: page },
    ],
  })
  await router.push(path)
  return router
}

describe('session lost', () => {
  it.each([
    ['/sales?id=7', '/login?redirect=/sales'],
    ['/login', '/login'],
  ])('from %s signs out and lands on %s', async (from, landed) => {
    setActivePinia(createPinia())
    localStorage.setItem('uni_id_token', 't')
    const router = await routerAt(from)
    sessionLostHandlers(router).sessionLost()
    await vi.waitFor(() => expect(router.currentRoute.value.fullPath).toBe(landed))
    expect(localStorage.getItem('uni_id_token')).toBeNull()
    expect(useUserStore().token).toBe('')
  })

  it('keeps the session when only the membership is lost', async () => {
    setActivePinia(createPinia())
    localStorage.setItem('uni_id_token', 't')
    const router = await routerAt('/sales')
    sessionLostHandlers(router).membershipLost()
    await vi.waitFor(() => expect(router.currentRoute.value.path).toBe('/result/error/403'))
    expect(localStorage.getItem('uni_id_token')).toBe('t')
  })
})
