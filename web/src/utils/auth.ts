// The session entries of local storage, shared by the request layer, the
// store "user" and the router guard.
const TOKEN_KEY = 'uni_id_token'
const TOKEN_EXPIRED_KEY = 'uni_id_token_expired'
const COMPANY_ID_KEY = 'uni_company_id'

export function getToken(): string {
  return localStorage.getItem(TOKEN_KEY) ?? ''
}

export function setToken(token: string): void {
  localStorage.setItem(TOKEN_KEY, token)
}

export function removeToken(): void {
  localStorage.removeItem(TOKEN_KEY)
}

/** The token's expiry in milliseconds since the epoch, written by the cloud client library; 0 when unknown. */
export function getTokenExpired(): number {
  const stored = localStorage.getItem(TOKEN_EXPIRED_KEY)
  return stored ? Number(stored) || 0 : 0
}

export function getCompanyId(): string {
  return localStorage.getItem(COMPANY_ID_KEY) ?? ''
}

export function setCompanyId(companyId: string): void {
  localStorage.setItem(COMPANY_ID_KEY, companyId)
}
