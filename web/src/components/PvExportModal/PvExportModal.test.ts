import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import PvExportModal from './index.vue'
import type { ExportModalSettings } from './types'

vi.mock('@arco-design/web-vue', async (original) => ({
  ...(await original<typeof import('@arco-design/web-vue')>()),
  Message: { error: vi.fn(), success: vi.fn() },
}))

let modal: VueWrapper

async function showWith(settings: ExportModalSettings) {
  modal = mount(PvExportModal, { attachTo: document.body, global: { plugins: [ArcoVue] } })
  ;(modal.vm as unknown as { show: (s: ExportModalSettings) => void }).show(settings)
  await flushPromises()
}

const isOpen = () => modal.findComponent({ name: 'Modal' }).props('visible')

async function clickButton(text: string) {
  const button = [...document.body.querySelectorAll('.arco-modal button')].find(
    (b) => b.textContent?.trim() === text,
  ) as HTMLElement
  button.click()
  await flushPromises()
}

beforeEach(() => vi.mocked(Message.success).mockClear())
afterEach(() => {
  modal.unmount()
  document.body.innerHTML = ''
})

describe('PvExportModal', () => {
  const options = [
    { label: '导出明细', value: 'withGoods', desc: '每行一个商品' },
    { label: '导出备注', value: 'withRemark', disabled: true },
  ]

  it('hands the chosen options over, claims success and closes', async () => {
    const onConfirm = vi.fn(async () => true)
    await showWith({ options, onConfirm })
    expect(document.body.textContent).toContain('即将导出单据数据，请确认操作')
    ;(document.body.querySelector('.arco-checkbox input') as HTMLElement).click()
    await clickButton('立即导出')
    expect(onConfirm).toHaveBeenCalledWith({ withGoods: true, withRemark: false })
    expect(Message.success).toHaveBeenCalledWith('导出成功！')
    expect(isOpen()).toBe(false)
  })

  it('shows a failure and stays open', async () => {
    await showWith({ options, onConfirm: () => Promise.reject(new Error('下载失败(404)')) })
    await clickButton('立即导出')
    expect(Message.error).toHaveBeenCalledWith('导出失败！下载失败(404)')
    expect(Message.success).not.toHaveBeenCalled()
    expect(isOpen()).toBe(true)
  })

  it('closes without claiming success when saving was cancelled', async () => {
    await showWith({ options, onConfirm: async () => false })
    await clickButton('立即导出')
    expect(Message.success).not.toHaveBeenCalled()
    expect(isOpen()).toBe(false)
  })

  it('stays open when the cancel handler says so', async () => {
    await showWith({ onCancel: () => false })
    await clickButton('取消')
    expect(isOpen()).toBe(true)
  })
})
