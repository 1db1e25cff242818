import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { clickButton, isChecked, tick } from '@/test/dom'
import PvInputPopover from '@/components/PvInputPopover/index.vue'
import UserBindModal from './UserBindModal.vue'

const api = vi.hoisted(() => ({ detail: vi.fn(), updateAccount: vi.fn(), saveAccount: vi.fn() }))
vi.mock('@/api/organization/member', () => ({ memberApi: api }))
vi.mock('@/uni/cloud', () => ({ uniCloud: {} }))
vi.mock('@/uni/identity', () => ({ uniIdCo: {}, uniCaptchaCo: {} }))

const accountless = { _id: 'm1', name: '小王', telephone: '13912345678' }
const linked = { ...accountless, user_id: 'u9', user_name: 'wang01', user_origin: 'custom', user_state: 1, platforms: ['pc'] }

let mounted: VueWrapper | undefined

async function show(member: object) {
  api.detail.mockResolvedValue({ data: member })
  const wrapper = mount(UserBindModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  mounted = wrapper
  ;(wrapper.vm as unknown as { show: (id: string) => void }).show('m1')
  await flushPromises()
  return wrapper
}

beforeEach(() => {
  api.detail.mockReset()
  api.updateAccount.mockReset().mockResolvedValue({ data: null })
  api.saveAccount.mockReset().mockResolvedValue({ data: null })
  for (const kind of ['success', 'warning', 'error'] as const) vi.spyOn(Message, kind).mockReturnValue(undefined as never)
})
afterEach(async () => {
  mounted?.unmount()
  await flushPromises()
  document.body.innerHTML = ''
})

describe('member login account dialog', () => {
  it('asks for an account first and stays open without one', async () => {
    const wrapper = await show(accountless)
    await clickButton('确定')
    expect(Message.warning).toHaveBeenCalledWith('请先创建或绑定账号')
    expect(api.saveAccount).not.toHaveBeenCalled()
    expect(wrapper.emitted('save-success')).toBeUndefined()
  })

  it.each([
    ['123', false],
    ['12912345678', false],
    ['13800001111', true],
  ])('binds by telephone %s only when it is a mobile number', async (telephone, sent) => {
    const wrapper = await show(accountless)
    document.querySelectorAll<HTMLElement>('.arco-radio-button')[1].click()
    await flushPromises()
    const search = wrapper.findAllComponents(PvInputPopover).find((popover) => popover.props('title') === '填写手机号查询')!
    expect(await search.props('onUpdate')(telephone)).toBe(sent)
    if (sent) {
      expect(api.updateAccount).toHaveBeenCalledWith({ id: 'm1', data: { type: 'bind-by-telephone', telephone } })
      expect(Message.success).toHaveBeenCalledWith('绑定成功')
    } else {
      expect(api.updateAccount).not.toHaveBeenCalled()
      expect(Message.error).toHaveBeenCalledWith('请输入正确的手机号码')
    }
  })

  it('keeps the last login platform ticked and saves the account settings', async () => {
    const wrapper = await show(linked)
    await tick('电脑端（网页端、软件端）')
    expect(isChecked('电脑端（网页端、软件端）')).toBe(true)
    await tick('手机端（小程序、安卓、苹果、鸿蒙）')
    await tick('电脑端（网页端、软件端）')
    await clickButton('确定')
    expect(api.saveAccount).toHaveBeenCalledWith({
      id: 'm1',
      data: { user_id: 'u9', user_state: 1, user_origin: 'custom', platforms: ['mp'] },
    })
    expect(wrapper.emitted('save-success')).toHaveLength(1)
  })

  it('reads a bound account with the defaults of a bind', async () => {
    await show({ ...accountless, user_id: 'u7' })
    await clickButton('确定')
    expect(api.saveAccount).toHaveBeenCalledWith({
      id: 'm1',
      data: { user_id: 'u7', user_state: 0, user_origin: 'bind', platforms: [] },
    })
  })
})
