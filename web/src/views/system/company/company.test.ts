import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { byPlaceholder, clickButton, typeInto } from '@/test/dom'
import SystemCompany from './index.vue'

const api = vi.hoisted(() => ({ getCompany: vi.fn(), saveCompany: vi.fn(), reloadCompany: vi.fn() }))
vi.mock('@/api/company', () => ({ companyApi: { getCompany: api.getCompany, saveCompany: api.saveCompany } }))
vi.mock('@/stores/user', () => ({ useUserStore: () => ({ companyId: 'c1', userId: 'u1', reloadCompany: api.reloadCompany }) }))
vi.mock('@/uni/cloud', () => ({ uniCloud: {} }))

const stored = {
  _id: 'c1',
  name: '小店',
  contact: '王',
  telephone: '0571-88886666',
  address: '杭州',
  trade: 12,
  logoUrl: '',
  admin_name: '王老板',
  create_time: 1773273600000,
}

async function mountPage() {
  const wrapper = mount(SystemCompany, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

beforeEach(() => {
  api.getCompany.mockReset().mockResolvedValue({ data: stored })
  api.saveCompany.mockReset().mockResolvedValue({ data: null })
  api.reloadCompany.mockReset().mockResolvedValue(undefined)
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
afterEach(() => {
  vi.restoreAllMocks()
  document.body.innerHTML = ''
})

describe('company profile', () => {
  it('saves the seven fields and reloads the company', async () => {
    await mountPage()
    await typeInto('填写完整的商户名称', '大店')
    await clickButton('保存信息')
    expect(api.saveCompany).toHaveBeenCalledWith({
      name: '大店',
      contact: '王',
      telephone: '0571-88886666',
      address: '杭州',
      trade: 12,
      logoUrl: '',
      admin_name: '王老板',
    })
    expect(Message.success).toHaveBeenCalledWith('保存成功')
    expect(api.reloadCompany).toHaveBeenCalled()
  })

  it('refuses an empty 管理员姓名', async () => {
    await mountPage()
    await typeInto('请填写管理员姓名', '')
    await clickButton('保存信息')
    expect(document.body.textContent).toContain('请填写管理员姓名')
    expect(api.saveCompany).not.toHaveBeenCalled()
  })

  it('restores the loaded values with 重置', async () => {
    await mountPage()
    await typeInto('填写完整的商户名称', '改错了')
    await clickButton('重置')
    expect(byPlaceholder('填写完整的商户名称').value).toBe('小店')
  })
})
