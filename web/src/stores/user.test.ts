import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createApp, nextTick } from 'vue'
import { createPinia, setActivePinia } from 'pinia'
import piniaPluginPersistedstate from 'pinia-plugin-persistedstate'
import { http } from '@/http'
import { uniIdCo } from '@/uni/identity'
import { setUserNavigation, useUserStore } from './user'

vi.mock('@/uni/identity', () => ({ uniIdCo: { login: vi.fn(), logout: vi.fn() } }))
vi.mock('@/http', () => ({ http: { get: vi.fn(), post: vi.fn() } }))

const navigation = { removeSessionRoutes: vi.fn(), reloadRoutes: vi.fn() }
setUserNavigation(navigation)

const session = {
  userInfo: { _id: 'u-1', nickname: '老板', avatar: '' },
  companyInfo: { _id: 'c-1', name: '一号店', role: 'creator', role_ids: [], permissions: [] },
}

function signedIn(expiry: string | null) {
  localStorage.setItem('uni_id_token', 'token-1')
  if (expiry !== null) localStorage.setItem('uni_id_token_expired', expiry)
  const store = useUserStore()
  store.userInfo = { ...session.userInfo }
  store.companyInfo = { ...session.companyInfo }
  return store
}

beforeEach(() => {
  localStorage.clear()
  vi.clearAllMocks()
  const pinia = createPinia().use(piniaPluginPersistedstate)
  createApp({}).use(pinia)
  setActivePinia(pinia)
  vi.mocked(http.post).mockResolvedValue({ data: session })
})

describe('getInfo', () => {
  const future = String(Date.now() + 3600_000)
  const past = String(Date.now() - 1000)

  it.each([
    ['no stored expiry', null, true],
    ['an expiry in the past', past, true],
    ['an expiry in the future', future, false],
  ])('with %s loads the session: %s', async (_, expiry, loads) => {
    const store = signedIn(expiry)
    await store.getInfo()
    expect(vi.mocked(http.post).mock.calls.length > 0).toBe(loads)
  })

  it('loads when no user is held, and stores the company id', async () => {
    localStorage.setItem('uni_id_token', 'token-1')
    localStorage.setItem('uni_id_token_expired', future)
    const store = useUserStore()
    await store.getInfo()
    expect(http.post).toHaveBeenCalledWith('user/getUserLoginInfo', {})
    expect(store.userId).toBe('u-1')
    expect(localStorage.getItem('uni_company_id')).toBe('c-1')
  })

  it('resets the records and throws on failure', async () => {
    const store = signedIn(null)
    vi.mocked(http.post).mockRejectedValue(new Error('网络'))
    await expect(store.getInfo()).rejects.toThrow('网络')
    expect(store.userInfo).toEqual({ _id: '', nickname: '', avatar: '' })
    expect(store.companyInfo).toEqual({ _id: '', name: '' })
    expect(store.loading).toBe(false)
  })
})

describe('derived values', () => {
  it('counts an empty role as "user" and missing lists as empty', () => {
    const store = useUserStore()
    store.companyInfo = { _id: 'c', name: 'n', role: '' } as never
    expect(store.role).toBe('user')
    expect(store.roles).toEqual([])
    expect(store.permissions).toEqual([])
  })
})

describe('login', () => {
  it('keeps the new token', async () => {
    vi.mocked(uniIdCo.login).mockResolvedValue({ newToken: { token: 'token-2', tokenExpired: 1 } })
    const store = useUserStore()
    await store.login({ username: 'boss', password: 'abc12' })
    expect(uniIdCo.login).toHaveBeenCalledWith({ username: 'boss', password: 'abc12' })
    expect(store.token).toBe('token-2')
    expect(localStorage.getItem('uni_id_token')).toBe('token-2')
    expect(store.loading).toBe(false)
  })

  it('after an expired session, drops the old records so the next navigation loads the new session', async () => {
    const store = signedIn(String(Date.now() + 3600_000))
    localStorage.setItem('route', '{}')
    vi.mocked(uniIdCo.login).mockResolvedValue({ newToken: { token: 'token-2', tokenExpired: 1 } })
    await store.login({ username: 'clerk', password: 'abc12' })
    expect(store.userId).toBe('')
    expect(store.companyId).toBe('')
    expect(localStorage.getItem('route')).toBeNull()
    expect(navigation.removeSessionRoutes).toHaveBeenCalled()
    expect(navigation.reloadRoutes).toHaveBeenCalled()
    await store.getInfo()
    expect(http.post).toHaveBeenCalledWith('user/getUserLoginInfo', {})
  })

  it('stores only the token after a QR sign-in, so the session is loaded next', () => {
    const store = useUserStore()
    store.loginByToken('qr-token')
    expect(localStorage.getItem('uni_id_token')).toBe('qr-token')
    expect(store.token).toBe('')
    expect(navigation.reloadRoutes).toHaveBeenCalled()
  })

  it('keeps the held session when the identity service refuses', async () => {
    const store = signedIn(null)
    vi.mocked(uniIdCo.login).mockRejectedValue(Object.assign(new Error('x'), { code: 'uni-id-password-error' }))
    await expect(store.login({ username: 'boss', password: 'abc12' })).rejects.toMatchObject({
      code: 'uni-id-password-error',
    })
    expect(store.userId).toBe('u-1')
    expect(store.loading).toBe(false)
  })
})

describe('logout', () => {
  it.each([
    ['succeeds', true],
    ['fails at the identity service', false],
  ])('when it %s, clears the local session and the company entries', async (_, identityAnswers) => {
    if (identityAnswers) vi.mocked(uniIdCo.logout).mockResolvedValue({ errCode: 0 })
    else vi.mocked(uniIdCo.logout).mockRejectedValue(new Error('offline'))
    const store = signedIn(null)
    for (const key of ['setting', 'printer', 'route', 'app']) localStorage.setItem(key, '{}')
    await expect(store.logout()).resolves.toBe(identityAnswers)
    expect(localStorage.getItem('uni_id_token')).toBeNull()
    expect(store.token).toBe('')
    expect(store.userId).toBe('')
    expect(store.companyInfo).toEqual({ _id: '', name: '', role: '', role_ids: [], permissions: [] })
    expect(['setting', 'printer', 'route'].map((key) => localStorage.getItem(key))).toEqual([null, null, null])
    expect(localStorage.getItem('app')).toBe('{}')
    expect(navigation.removeSessionRoutes).toHaveBeenCalled()
  })
})

describe('switchCompany', () => {
  it('loads the membership, stores its id and removes the company entries', async () => {
    const store = signedIn(null)
    for (const key of ['setting', 'printer', 'route']) localStorage.setItem(key, '{}')
    vi.mocked(http.get).mockResolvedValue({ data: { ...session.companyInfo, _id: 'c-2', name: '二号店' } })
    await store.switchCompany('c-2')
    expect(http.get).toHaveBeenCalledWith('user/getUserCompany', { companyId: 'c-2', setDefault: true })
    expect(store.companyInfo.name).toBe('二号店')
    expect(localStorage.getItem('uni_company_id')).toBe('c-2')
    expect(['setting', 'printer', 'route'].map((key) => localStorage.getItem(key))).toEqual([null, null, null])
  })
})

describe('persistence', () => {
  it('keeps only the user and company records under "user"', async () => {
    const store = signedIn(null)
    store.loading = true
    await nextTick()
    expect(JSON.parse(localStorage.getItem('user') ?? '{}')).toEqual(session)
  })
})
