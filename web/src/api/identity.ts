import { uniCaptchaCo, uniIdCo } from '@/uni/identity'

/** Sign-in parameters of the identity service: one of `username`, `mobile`, `email`. */
export interface LoginParams {
  username?: string
  mobile?: string
  email?: string
  password: string
  captcha?: string
}

/** The identity service's answer to a sign-in; the library stores the token as well. */
export interface LoginAnswer {
  newToken: { token: string; tokenExpired: number }
}

export interface SmsCodeParams {
  mobile: string
  scene: string
  captcha: string
}

export interface ImageCaptcha {
  captchaBase64: string
}

// The identity and captcha cloud objects answer through the cloud client library,
// not through `http`: their failures carry the service's `errCode`.
export const identityApi = {
  login: (params: LoginParams): Promise<LoginAnswer> => uniIdCo.login(params),
  logout: (): Promise<unknown> => uniIdCo.logout(),
  sendSmsCode: (params: SmsCodeParams): Promise<unknown> => uniIdCo.sendSmsCode(params),
  getImageCaptcha: (query: { scene: string }): Promise<ImageCaptcha> => uniCaptchaCo.getImageCaptcha(query),
}
