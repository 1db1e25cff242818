import type { FieldRule } from '@arco-design/web-vue'
import { REGEXP_CAPTCHA, REGEXP_IDENTIFIER, REGEXP_MOBILE, REGEXP_PASSWORD } from '@/api/regexp'

export type AccountMode = 'account' | 'nickname' | 'password' | 'reset-password' | 'mobile'

export interface AccountForm {
  nickname: string
  username: string
  password: string
  oldPassword: string
  mobile: string
  captcha: string
  code: string
}

/** The fields each mode edits, in the order they are shown. */
export const MODE_FIELDS: Record<AccountMode, (keyof AccountForm)[]> = {
  nickname: ['nickname'],
  account: ['username', 'password'],
  password: ['password'],
  'reset-password': ['oldPassword', 'password'],
  mobile: ['mobile', 'captcha', 'code'],
}

const passwordRules = (required: string): FieldRule[] => [
  { required: true, message: required },
  { match: REGEXP_PASSWORD, message: '密码格式不正确(字母、数字、特殊字符组合)' },
  { minLength: 5, maxLength: 16, message: '密码长度在 5 - 16个字符' },
]

export function accountRules(checkUsername: FieldRule['validator']): Record<string, FieldRule[]> {
  return {
    nickname: [
      { required: true, message: '请填写用户昵称' },
      { minLength: 2, maxLength: 16, message: '昵称长度在 2 - 16个字符' },
    ],
    username: [
      { required: true, message: '请填写登录账号' },
      { match: REGEXP_IDENTIFIER, message: '账号格式不正确(字母+数字组合)' },
      { minLength: 4, maxLength: 16, message: '账号长度在 4 - 16个字符' },
      {
        validator: (value: string, callback) =>
          callback(/admin|user/i.test(value ?? '') ? '用户名不能包含admin、user等关键字' : undefined),
      },
      { validator: checkUsername },
    ],
    password: passwordRules('请填写登录密码'),
    oldPassword: [
      { required: true, message: '请填写旧登录密码' },
      { match: REGEXP_PASSWORD, message: '密码格式不正确(字母、数字、特殊字符组合)' },
    ],
    mobile: [
      { required: true, message: '请填写手机号码' },
      { match: REGEXP_MOBILE, message: '手机号码格式不正确' },
    ],
    captcha: [
      { required: true, message: '请先输入图形验证码' },
      { match: REGEXP_CAPTCHA, message: '图形验证码不正确' },
    ],
  }
}

/** Nine hexadecimal characters from the secure random source. */
export function randomPassword(): string {
  const bytes = crypto.getRandomValues(new Uint8Array(5))
  return Array.from(bytes, (b) => b.toString(16).padStart(2, '0'))
    .join('')
    .slice(0, 9)
}
