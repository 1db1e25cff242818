import { afterEach, beforeAll, describe, expect, it, vi } from 'vitest'
import { userApi } from '@/api/user'
import { VIEW_PATHS } from '@/router/views'
import type { RouteNode } from '@/api/user'
import { getCompanyId, getToken, getTokenExpired, setCompanyId, setToken } from '@/utils/auth'
import { sessionLost, signInAsAdministrator, takeShownFailures } from './support/session'

let user: Awaited<ReturnType<typeof signInAsAdministrator>>

beforeAll(async () => {
  user = await signInAsAdministrator()
})

function viewNames(nodes: RouteNode[]): string[] {
  return nodes.flatMap((node) => [node.component ?? '', ...viewNames(node.children ?? [])])
}

describe('the session actions', () => {
  it('sign in stores the token, its expiry and the default company', () => {
    expect(getToken()).not.toBe('')
    expect(getTokenExpired()).toBeGreaterThan(Date.now())
    expect(user.userInfo._id).not.toBe('')
    expect(user.companyInfo).toMatchObject({ _id: getCompanyId(), role: 'creator' })
    expect(user.companyInfo.name).not.toBe('')
    expect(Array.isArray(user.companyInfo.role_ids)).toBe(true)
    expect(Array.isArray(user.companyInfo.permissions)).toBe(true)
  })

  it('user/getUserLoginInfo answers the user and the membership the stores read', async () => {
    const { data } = await userApi.getUserLoginInfo()
    expect(data.userInfo).toMatchObject({ _id: user.userInfo._id, nickname: expect.any(String), avatar: expect.any(String) })
    expect(data.companyInfo?._id).toBe(user.companyInfo._id)
  })

  it('user/getUserInfo and user/getUserAccount answer what the header and the account page read', async () => {
    expect((await userApi.getUserInfo()).data).toEqual({
      _id: user.userInfo._id,
      nickname: expect.any(String),
      avatar: expect.any(String),
    })
    const account = (await userApi.getUserAccount()).data
    expect(account).toMatchObject({ _id: user.userInfo._id, username: expect.any(String) })
    for (const flag of ['username_confirmed', 'password_confirmed', 'mobile_confirmed', 'weixin_confirmed'] as const) {
      expect(typeof account?.[flag]).toBe('boolean')
    }
  })

  it('user/getUserCompanys lists the company with the fields of the company menu', async () => {
    const { data } = await userApi.getUserCompanys()
    expect(Array.isArray(data)).toBe(true)
    const rows = data ?? []
    expect(rows).toContainEqual(
      expect.objectContaining({
        _id: user.companyInfo._id,
        name: user.companyInfo.name,
        role: 'creator',
        role_name: expect.any(String),
      }),
    )
    expect(rows.every((row) => 'logoUrl' in row)).toBe(true)
  })

  it('user/getUserRoutes answers a route tree whose pages the client has', async () => {
    const { data } = await userApi.getUserRoutes()
    const tree = data as RouteNode[]
    expect(tree.length).toBeGreaterThan(0)
    expect(tree.every((node) => typeof node.path === 'string')).toBe(true)
    const known = new Set<string>([...VIEW_PATHS, 'Layout', 'ParentView', ''])
    expect(viewNames(tree).filter((name) => !known.has(name))).toEqual([])
  })
})

describe('session failures', () => {
  let kept: { token: string; companyId: string }

  beforeAll(() => {
    kept = { token: getToken(), companyId: getCompanyId() }
  })
  afterEach(() => {
    setToken(kept.token)
    setCompanyId(kept.companyId)
    vi.clearAllMocks()
  })

  it.each([
    ['an unknown token', () => setToken('not-a-session'), 'Token失效, 请重新登录', 'sessionLost' as const],
    [
      'a company the user is no member of',
      () => setCompanyId('not-a-company'),
      '当前账号非该商户成员，无权限访问',
      'membershipLost' as const,
    ],
  ])('with %s are handed to start-up without a message', async (_, spoil, text, handler) => {
    spoil()
    takeShownFailures()
    await expect(userApi.getUserRoutes()).rejects.toThrow(text)
    expect(sessionLost[handler]).toHaveBeenCalledOnce()
    expect(takeShownFailures()).toEqual([])
  })

  it('a wrong password is refused with the code the sign-in page turns into its text', async () => {
    const { username } = (globalThis as unknown as { __contractAdmin: { username: string } }).__contractAdmin
    await expect(user.login({ username, password: 'wrong-password' })).rejects.toMatchObject({ code: 'uni-id-password-error' })
    expect(getToken()).toBe(kept.token)
  })

  it('sign-out ends the session at the cloud', async () => {
    await expect(user.logout()).resolves.toBe(true)
    expect(getToken()).toBe('')
    setToken(kept.token)
    await expect(userApi.getUserInfo()).rejects.toThrow('Token失效, 请重新登录')
  })
})
