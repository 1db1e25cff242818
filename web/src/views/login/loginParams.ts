import type { LoginParams } from '@/api/identity'

const MOBILE_ACCOUNT = /^1\d{10}$/

/** The identity service's sign-in parameters: the account goes in as mobile, e-mail or user name. */
export function buildLoginParams(account: string, password: string, captcha: string): LoginParams {
  if (MOBILE_ACCOUNT.test(account)) return { mobile: account, password, captcha }
  if (account.includes('@')) return { email: account.trim(), password, captcha }
  return { username: account.trim(), password, captcha }
}

/** Where a successful sign-in goes: the `redirect` query, else "/", with the other query kept. */
export function afterLoginLocation(query: Record<string, unknown>) {
  const { redirect, ...rest } = query
  return { path: typeof redirect === 'string' && redirect ? redirect : '/', query: rest as Record<string, string> }
}
