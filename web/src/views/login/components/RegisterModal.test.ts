import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import RegisterModal from './RegisterModal.vue'

const post = vi.hoisted(() => vi.fn())
const sendSmsCode = vi.hoisted(() => vi.fn())
vi.mock('@/http', () => ({ http: { post } }))
vi.mock('@/uni/identity', () => ({
  uniIdCo: { sendSmsCode },
  uniCaptchaCo: { getImageCaptcha: async () => ({ captchaBase64: '' }) },
}))
vi.mock('@/config', () => ({ config: { agreements: { serviceUrl: 's', privacyUrl: 'p' } } }))

function button(text: string) {
  return [...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === text)!
}

function input(placeholder: string) {
  return document.querySelector<HTMLInputElement>(`input[placeholder="${placeholder}"]`)!
}

async function type(placeholder: string, value: string) {
  const el = input(placeholder)
  el.value = value
  el.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function openFilled() {
  const wrapper = mount(RegisterModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  ;(wrapper.vm as unknown as { show: () => void }).show()
  await flushPromises()
  await type('请输入企业或商户名称', '测试商贸')
  await type('请输入联系人姓名', '张三')
  await type('请输入手机号码', '13912345678')
  return wrapper
}

beforeEach(() => {
  post.mockReset()
  sendSmsCode.mockReset()
  post.mockImplementation(async (action: string) =>
    action === 'login/checkRegister' ? { data: false } : { data: { username: 'u1', password: 'p1', mobile: '13912345678' } },
  )
  vi.spyOn(Message, 'info').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})

afterEach(() => {
  vi.useRealTimers()
  document.body.innerHTML = ''
})

describe('registration dialog', () => {
  it('asks for the agreement and sends nothing while it is cleared', async () => {
    await openFilled()
    document.querySelector<HTMLInputElement>('.arco-checkbox input')!.click()
    await flushPromises()
    button('确定').click()
    await flushPromises()
    expect(Message.info).toHaveBeenCalledWith('请同意服务协议和隐私权条款')
    expect(post).not.toHaveBeenCalledWith('login/register', expect.anything())
  })

  it('counts down after sending the code and offers it again after 60 seconds', async () => {
    vi.useFakeTimers()
    sendSmsCode.mockResolvedValue({ errCode: 0 })
    await openFilled()
    button('发送短信验证码').click()
    await flushPromises()
    expect(sendSmsCode).toHaveBeenCalledWith({ mobile: '13912345678', scene: 'reg-mobile-by-sms', captcha: '' })
    expect(button('重新发送(60)')).toBeTruthy()
    await vi.advanceTimersByTimeAsync(1000)
    expect(button('重新发送(59)')).toBeTruthy()
    await vi.advanceTimersByTimeAsync(59000)
    expect(button('发送短信验证码')).toBeTruthy()
  })

  it('shows the image captcha when the identity service asks for one', async () => {
    sendSmsCode.mockRejectedValue(Object.assign(new Error('x'), { errCode: 'uni-id-captcha-required' }))
    await openFilled()
    expect(input('输入验证码')).toBeNull()
    button('发送短信验证码').click()
    await flushPromises()
    expect(input('输入验证码')).not.toBeNull()
  })

  it('registers, shows the new account once and hands it to sign-in', async () => {
    const wrapper = await openFilled()
    button('确定').click()
    await flushPromises()
    expect(post).toHaveBeenCalledWith('login/register', {
      companyName: '测试商贸',
      contact: '张三',
      password: '',
      mobile: '13912345678',
      captcha: '',
      code: '',
      checked: true,
    })
    expect(document.body.textContent).toContain('登录账号：u1')
    expect(document.body.textContent).toContain('登录密码：p1')
    button('确定').click()
    await flushPromises()
    expect(wrapper.emitted('success')).toEqual([[{ username: 'u1', password: 'p1', mobile: '13912345678' }]])
  })
})
