import { describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter } from 'vue-router'
import { defineComponent } from 'vue'
import { preloadRoute } from './preloadRoute'

describe('preloadRoute', () => {
  it('loads the screens of the path into its routes, so the navigation there fetches nothing, and leaves other paths alone', async () => {
    const Shell = defineComponent({ template: '<router-view />' })
    const detail = vi.fn(() => Promise.resolve(defineComponent({ template: '<div />' })))
    const list = vi.fn(() => Promise.reject(new Error('not reached')))
    const router = createRouter({
      history: createMemoryHistory(),
      routes: [
        {
          path: '/sales',
          component: Shell,
          children: [
            { path: 'orders/ordersDetail/:id', component: detail },
            { path: 'orders/ordersList', component: list },
          ],
        },
      ],
    })
    preloadRoute(router, '/sales/orders/ordersDetail/0')
    expect(detail).toHaveBeenCalledOnce()
    expect(list).not.toHaveBeenCalled()
    expect(router.currentRoute.value.path).toBe('/')
    await vi.waitFor(() => expect(router.resolve('/sales/orders/ordersDetail/1').matched[1].components?.default).not.toBe(detail))
    await router.push('/sales/orders/ordersDetail/7')
    expect(detail).toHaveBeenCalledOnce()
  })

  it('swallows a failed fetch, which the navigation reports when it loads again', async () => {
    const failing = vi.fn(() => Promise.reject(new Error('offline')))
    const router = createRouter({ history: createMemoryHistory(), routes: [{ path: '/detail/:id', component: failing }] })
    const unhandled = vi.fn()
    process.on('unhandledRejection', unhandled)
    preloadRoute(router, '/detail/0')
    await new Promise((resolve) => setTimeout(resolve))
    process.off('unhandledRejection', unhandled)
    expect(failing).toHaveBeenCalledOnce()
    expect(unhandled).not.toHaveBeenCalled()
  })
})
