import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import { Message } from '@arco-design/web-vue'

const user = vi.hoisted(() => ({ getInfo: vi.fn(), resetToken: vi.fn() }))
const routeStore = vi.hoisted(() => ({ generateRoutes: vi.fn() }))
vi.mock('@/stores/user', () => ({ useUserStore: () => user }))
vi.mock('@/stores/route', async (original) => ({
  ...(await original<typeof import('@/stores/route')>()),
  useRouteStore: () => routeStore,
}))
vi.mock('@/http', () => ({ http: {} }))
const stat = vi.hoisted(() => ({ reportPageShow: vi.fn(), reportPageHide: vi.fn() }))
vi.mock('@/uni/stat', () => stat)
vi.mock('@/utils/permission', () => ({ hasPermission: () => true }))

const Page = { render: () => null }

async function freshRouter(): Promise<Router> {
  vi.resetModules()
  const { installRouterHooks } = await import('./guard')
  const router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/login', component: Page },
      { path: '/', component: Page },
      { path: '/:pathMatch(.*)*', name: 'NotFound', component: Page },
    ],
  })
  installRouterHooks(router)
  return router
}

beforeEach(() => {
  localStorage.clear()
  vi.clearAllMocks()
  user.getInfo.mockResolvedValue(undefined)
  routeStore.generateRoutes.mockResolvedValue([
    { path: '/sales', name: 'Sales', component: Page },
    { path: 'https://example.com', name: 'Link' },
  ])
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})

describe('authentication guard', () => {
  it.each([
    ['/login', '/login'],
    ['/register', '/register'],
    ['/sales?a=1', '/login'],
  ])('without a token %s lands on %s', async (target, landed) => {
    const router = await freshRouter()
    await router.push(target)
    expect(router.currentRoute.value.path).toBe(landed)
    expect(user.getInfo).not.toHaveBeenCalled()
  })

  it('lets a signed-in user open the sign-in page without loading the session', async () => {
    localStorage.setItem('uni_id_token', 't')
    const router = await freshRouter()
    await router.push('/login')
    expect(router.currentRoute.value.path).toBe('/login')
    expect(user.getInfo).not.toHaveBeenCalled()
  })

  it('loads session and routes once, then reaches the deep link with its query', async () => {
    localStorage.setItem('uni_id_token', 't')
    const router = await freshRouter()
    await router.push('/sales?id=7')
    expect(router.currentRoute.value.fullPath).toBe('/sales?id=7')
    expect(router.currentRoute.value.name).toBe('Sales')
    expect(router.hasRoute('Link')).toBe(false)
    await router.push('/')
    expect(user.getInfo).toHaveBeenCalledOnce()
    expect(routeStore.generateRoutes).toHaveBeenCalledOnce()
    expect(stat.reportPageShow).toHaveBeenCalledWith(expect.objectContaining({ name: 'Sales', path: '/sales?id=7' }))
    expect(stat.reportPageHide).toHaveBeenCalledWith(expect.objectContaining({ name: 'Sales', query: { id: '7' } }))
  })

  it('drops the token and returns to sign-in with the path when the session fails', async () => {
    localStorage.setItem('uni_id_token', 't')
    user.getInfo.mockRejectedValueOnce(new Error('Token失效, 请重新登录'))
    const router = await freshRouter()
    await router.push('/sales?id=7')
    expect(router.currentRoute.value.fullPath).toBe('/login?redirect=/sales')
    expect(user.resetToken).toHaveBeenCalled()
    expect(Message.error).toHaveBeenCalledWith('Token失效, 请重新登录')
  })

  // The route store swallows request failures and answers an empty tree; the
  // request layer meanwhile sends a lost session to the sign-in page itself.
  it.each([
    ['a lost session', '/login?redirect=/sales', true],
    ['another failure', '/sales?id=7', false],
  ])('after %s while loading the route tree lands on %s', async (_failure, landed, sessionLost) => {
    localStorage.setItem('uni_id_token', 't')
    const router = await freshRouter()
    const { countSessionFailure } = await import('@/http/session-failures')
    const { sessionLostHandlers } = await import('@/startup/request-layer')
    routeStore.generateRoutes.mockImplementationOnce(async () => {
      if (sessionLost) {
        countSessionFailure()
        sessionLostHandlers(router).sessionLost()
      }
      return []
    })
    await router.push('/sales?id=7')
    await router.isReady()
    expect(router.currentRoute.value.fullPath).toBe(landed)
    expect(router.hasRoute('Sales')).toBe(false)
    if (sessionLost) {
      expect(user.resetToken).toHaveBeenCalled()
      expect(Message.error).toHaveBeenCalledExactlyOnceWith('Token失效, 请重新登录')
    } else {
      expect(user.resetToken).not.toHaveBeenCalled()
      expect(Message.error).not.toHaveBeenCalled()
    }
  })

  it('names a failure that is not an error', async () => {
    localStorage.setItem('uni_id_token', 't')
    user.getInfo.mockRejectedValueOnce('boom')
    const router = await freshRouter()
    await router.push('/x')
    expect(Message.error).toHaveBeenCalledWith('路由守卫过程发生错误')
  })

  it('loads again after a navigation without a token', async () => {
    localStorage.setItem('uni_id_token', 't')
    const router = await freshRouter()
    await router.push('/')
    localStorage.removeItem('uni_id_token')
    await router.push('/login')
    localStorage.setItem('uni_id_token', 't2')
    await router.push('/')
    expect(user.getInfo).toHaveBeenCalledTimes(2)
  })
})
