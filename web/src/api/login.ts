import { http } from '@/http'
import type { AnyRecord, Answer } from './types'

/** The account a registration made, to sign in with at once. */
export interface RegisteredAccount {
  username: string
  password: string
  mobile: string
}

export interface QrCodeAnswer {
  qrcode: string
  sceneId: string
}

/** `state`: 0 waiting, 1 scanned, 9 signed in, −1 expired; `token` once signed in. */
export interface QrScanAnswer {
  state: number
  message?: string
  token?: string
}

export const loginApi = {
  register: (form: AnyRecord): Answer<RegisteredAccount> => http.post('login/register', form),
  /** A true value when the account is taken. */
  checkRegister: (query: { type: string; value: string }): Answer<unknown> => http.post('login/checkRegister', query),
  createWxAppLoginQrCode: (): Answer<QrCodeAnswer> => http.get('login/createWxAppLoginQrCode', {}),
  checkScanWxAppQrCode: (query: { sceneId: string }): Answer<QrScanAnswer> =>
    http.get('login/checkScanWxAppQrCode', { scene: 'pclogin', ...query }),
}
