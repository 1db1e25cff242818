import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message, Modal } from '@arco-design/web-vue'
import { createPinia, setActivePinia } from 'pinia'
import { isChecked, isDisabled, tick } from '@/test/dom'
import { useGoods } from '@/hooks/cache'
import { useSettingStore } from '@/stores/setting'
import SystemSetting from './index.vue'
import SystemReset from './reset.vue'

const api = vi.hoisted(() => ({ getSettings: vi.fn(), saveSettingData: vi.fn(), clearData: vi.fn() }))
vi.mock('@/api/system/setting', () => ({ settingApi: api }))
vi.mock('@/api/system/reset', () => ({ resetApi: { clearData: api.clearData } }))
vi.mock('vue-router', () => ({ useRoute: () => ({ path: '/system/setting/reset' }), useRouter: () => ({}) }))
vi.mock('@/stores/user', () => ({ useUserStore: () => ({ companyInfo: { name: '小店' } }) }))

const radio = (label: string) =>
  [...document.querySelectorAll<HTMLElement>('.arco-radio')]
    .find((el) => el.textContent?.includes(label))!
    .querySelector('input')!

async function mountPage(page: typeof SystemSetting) {
  const wrapper = mount(page, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  await flushPromises()
  return wrapper
}

beforeEach(() => {
  setActivePinia(createPinia())
  for (const fn of Object.values(api)) fn.mockReset().mockResolvedValue({ data: [] })
  for (const kind of ['success', 'warning'] as const) vi.spyOn(Message, kind).mockReturnValue(undefined as never)
})
afterEach(() => {
  vi.restoreAllMocks()
  document.body.innerHTML = ''
})

describe('system settings', () => {
  it('shows the defaults to a company that never saved any', async () => {
    await mountPage(SystemSetting)
    expect(api.getSettings).toHaveBeenCalledWith({ names: ['sales', 'goods', 'purchase', 'stock', 'store', 'finance', 'global'] })
    expect([isChecked('启用赠品不计算成本/利润'), isChecked('启用商品序列号'), isChecked('禁止负库存商品出库')]).toEqual([
      false,
      false,
      false,
    ])
    expect([isChecked('启用多规格商品'), isDisabled('启用多规格商品')]).toEqual([true, true])
    expect(radio('移动平均').checked).toBe(true)
  })

  it('saves the whole group of a changed setting', async () => {
    api.getSettings.mockResolvedValue({ data: [{ name: 'stock', data: { warnDays: 7 } }] })
    await mountPage(SystemSetting)
    await tick('禁止负库存商品出库')
    expect(api.saveSettingData).toHaveBeenCalledWith({ name: 'stock', data: { disableZeroStockOut: true, warnDays: 7 } })
    expect(Message.success).toHaveBeenCalledWith('更新设置成功')
    radio('最后进货价').click()
    await flushPromises()
    expect(api.saveSettingData).toHaveBeenLastCalledWith({ name: 'global', data: { costCaclType: 2 } })
  })

  it('returns a setting to its stored value when the save fails', async () => {
    api.saveSettingData.mockRejectedValue(new Error('refused'))
    await mountPage(SystemSetting)
    await tick('启用商品序列号')
    expect(isChecked('启用商品序列号')).toBe(false)
    expect(useSettingStore().getSystemSet('goods').enableSerialNo).toBe(false)
  })
})

describe('data reset', () => {
  function confirmButton() {
    return [...document.querySelectorAll<HTMLElement>('.arco-modal button')].find((b) => b.textContent?.trim() === '确定')!
  }

  it('only asks for a choice when nothing is ticked', async () => {
    await mountPage(SystemReset)
    ;[...document.querySelectorAll<HTMLElement>('button')].find((b) => b.textContent?.trim() === '执行清除')!.click()
    await flushPromises()
    expect(Message.warning).toHaveBeenCalledWith('请勾选要清除的数据项')
    expect(document.querySelector('.arco-modal')).toBeNull()
  })

  it.each([
    ['sends the ticked kinds in screen order after confirming', true],
    ['closes the confirmation and keeps the ticked kinds when the cloud refuses', false],
  ])('%s', async (_case, succeeds) => {
    if (!succeeds) api.clearData.mockRejectedValue(new Error('请同时勾选清除进货'))
    const warning = vi.spyOn(Modal, 'warning')
    useGoods().setBrandList([{ _id: 'b1', name: '旧品牌' }])
    await mountPage(SystemReset)
    expect(document.body.textContent).toContain('请注意：你正在清除【小店】商户数据')
    await tick('清除库存')
    await tick('清除销售')
    ;[...document.querySelectorAll<HTMLElement>('button')].find((b) => b.textContent?.trim() === '执行清除')!.click()
    await flushPromises()
    expect(warning.mock.calls.at(-1)![0]).toMatchObject({ title: '危险操作', content: '该操作不可恢复，请确认要清除数据嘛？' })
    confirmButton().click()
    await flushPromises()
    expect(api.clearData).toHaveBeenCalledWith({ clears: ['sales', 'stock'] })
    expect([isChecked('清除销售'), isChecked('清除库存')]).toEqual([!succeeds, !succeeds])
    expect(Message.success).toHaveBeenCalledTimes(succeeds ? 1 : 0)
    await vi.waitFor(() =>
      expect(document.querySelector('.arco-modal-container')?.getAttribute('style') ?? 'display: none;').toContain(
        'display: none',
      ),
    )
  })

  it('drops the client copies of what was cleared', async () => {
    useGoods().setBrandList([{ _id: 'b1', name: '旧品牌' }])
    await mountPage(SystemReset)
    await tick('清除商品')
    ;[...document.querySelectorAll<HTMLElement>('button')].find((b) => b.textContent?.trim() === '执行清除')!.click()
    await flushPromises()
    confirmButton().click()
    await flushPromises()
    expect(useGoods().brandList.value).toEqual([])
  })
})
