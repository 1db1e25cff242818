import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import Account from './account.vue'

const get = vi.hoisted(() => vi.fn())
const post = vi.hoisted(() => vi.fn())
const reloadUser = vi.hoisted(() => vi.fn())
vi.mock('@/http', () => ({ http: { get, post } }))
vi.mock('@/stores/user', () => ({ useUserStore: () => ({ userId: 'u1', reloadUser }) }))
vi.mock('@/uni/cloud', () => ({ uniCloud: {} }))
vi.mock('@/uni/identity', () => ({ uniIdCo: {}, uniCaptchaCo: {} }))

const record = {
  _id: 'u1',
  nickname: '',
  username: 'boss01',
  username_confirmed: false,
  password_confirmed: false,
  mobile: '',
  mobile_confirmed: false,
  weixin_confirmed: false,
}

async function open(overrides = {}) {
  get.mockResolvedValue({ data: { ...record, ...overrides } })
  const page = mount(Account, { global: { plugins: [ArcoVue] } })
  await flushPromises()
  return page.text()
}

beforeEach(() => get.mockReset())

describe('account page', () => {
  it('offers to set what the user has not set yet', async () => {
    const text = await open()
    expect(get).toHaveBeenCalledWith('user/getUserAccount', {})
    for (const shown of ['用户昵称:无', '设置账号', '*********', '设置密码', '未绑定', '绑定号码', '绑定第三方账号:无']) {
      expect(text).toContain(shown)
    }
  })

  it('offers changes for what is set, and no account link once the account is set', async () => {
    const text = await open({
      nickname: '老板',
      username_confirmed: true,
      password_confirmed: true,
      mobile: '13912345678',
      mobile_confirmed: true,
      weixin_confirmed: true,
    })
    expect(text).not.toContain('设置账号')
    for (const shown of ['老板', '更改昵称', '更改密码', '13912345678', '更改号码', '已绑定微信']) {
      expect(text).toContain(shown)
    }
  })
})
