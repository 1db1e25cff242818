import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import ErrorPage from './ErrorPage.vue'

const replace = vi.fn()
vi.mock('vue-router', () => ({ useRouter: () => ({ replace }) }))

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

describe('error page', () => {
  it.each([
    [403, '您无权限访问页面'],
    [404, '当前页面不存在...'],
  ] as const)('%i tells why', (code, title) => {
    expect(mount(ErrorPage, { props: { code }, global: { plugins: [ArcoVue] } }).text()).toContain(title)
  })

  it('counts down to 0 and stays; the button goes home', async () => {
    const page = mount(ErrorPage, { props: { code: 404 }, global: { plugins: [ArcoVue] } })
    expect(page.find('button').text()).toBe('5 返回首页')
    await vi.advanceTimersByTimeAsync(8000)
    expect(page.find('button').text()).toBe('0 返回首页')
    expect(replace).not.toHaveBeenCalled()
    await page.find('button').trigger('click')
    expect(replace).toHaveBeenCalledWith('/')
  })
})
