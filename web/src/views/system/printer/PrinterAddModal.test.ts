import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import PrinterAddModal from './PrinterAddModal.vue'

const api = vi.hoisted(() => ({ savePrinter: vi.fn(), getPrinterVerifyCode: vi.fn() }))
vi.mock('@/api/system/printer', () => ({ printerApi: api }))
vi.mock('@/config', () => ({
  config: { download: { defPrint: 'd', cnPrint: 'c' }, print: { relayAddresses: ['wss://r1', 'wss://r2'], cnCloudShopUrl: 's' } },
}))

type Modal = { add: () => void; edit: (id: string, record: object) => void }

function placeholders() {
  return [...document.querySelectorAll<HTMLInputElement>('.arco-modal input[placeholder], .arco-modal textarea')].map(
    (el) => el.placeholder,
  )
}

function input(placeholder: string) {
  return document.querySelector<HTMLInputElement>(`.arco-modal input[placeholder="${placeholder}"]`)!
}

async function type(placeholder: string, value: string) {
  input(placeholder).value = value
  input(placeholder).dispatchEvent(new Event('input'))
  await flushPromises()
}

function link(text: string) {
  return [...document.querySelectorAll<HTMLElement>('.arco-modal .arco-link')].find((el) => el.textContent?.trim() === text)!
}

async function openModal(then: (modal: Modal) => void) {
  const wrapper = mount(PrinterAddModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  then(wrapper.vm as unknown as Modal)
  await flushPromises()
  return wrapper
}

async function ok() {
  ;[...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === '确定')!.click()
  await flushPromises()
}

beforeEach(() => {
  api.savePrinter.mockReset().mockResolvedValue({ data: 'id' })
  api.getPrinterVerifyCode.mockReset().mockResolvedValue({ data: null })
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('printer form', () => {
  it.each([
    ['cloud-trans', ['选择服务地址', '填写设备编号']],
    ['cloud', ['打印机背面标签处查看', '打印机背面标签处查看']],
    ['cn-print', ['选择服务地址']],
    ['cn-cloud-print', ['填写云打印机IEMI号', '填写云打印机验证码']],
    ['lk-cloud-print', ['打印机标签处查看', '打印机标签处查看']],
  ])('shows the fields of %s', async (kind, fields) => {
    await openModal((m) => m.edit('p', { name: 'n', type: kind, serverUrl: '', deviceId: '' }))
    expect(placeholders().filter((p) => !['填写打印机名称', '选择服务类型', '填写备注'].includes(p))).toEqual(fields)
    const masked = document.querySelectorAll('.arco-modal input[type="password"]').length
    expect(masked).toBe(kind === 'cloud' || kind === 'lk-cloud-print' ? 1 : 0)
  })

  it('refuses an empty name and keeps the dialog open', async () => {
    await openModal((m) => m.add())
    await ok()
    expect(document.body.textContent).toContain('填写打机机名称')
    expect(api.savePrinter).not.toHaveBeenCalled()
  })

  it('asks for a verify code only with a device code', async () => {
    await openModal((m) => m.edit('', { name: 'n', type: 'cn-cloud-print', serverUrl: '', deviceId: '' }))
    link('获取验证码').click()
    await flushPromises()
    expect(api.getPrinterVerifyCode).not.toHaveBeenCalled()
    await type('填写云打印机IEMI号', 'A1')
    link('获取验证码').click()
    await flushPromises()
    expect(api.getPrinterVerifyCode).toHaveBeenCalledWith({ data: { deviceId: 'A1' } })
    expect(Message.success).toHaveBeenCalledWith('验证码已发送')
  })

  it('saves an edit without retyping secrets as empty ones', async () => {
    const wrapper = await openModal((m) =>
      m.edit('p9', {
        _id: 'p9',
        name: ' 仓库 ',
        type: 'lk-cloud-print',
        serverUrl: '',
        deviceId: 'D1',
        state: 1,
        remark: 'r',
        deviceKey: 'leak?',
      }),
    )
    await ok()
    expect(api.savePrinter).toHaveBeenCalledWith({
      id: 'p9',
      data: {
        name: '仓库',
        remark: 'r',
        serverUrl: '',
        deviceId: 'D1',
        deviceKey: '',
        verifyCode: '',
        type: 'lk-cloud-print',
        state: 1,
      },
    })
    expect(wrapper.emitted('save-success')).toHaveLength(1)
  })

  it('stays open when the save fails', async () => {
    api.savePrinter.mockRejectedValue(new Error('x'))
    const wrapper = await openModal((m) => m.add())
    await type('填写打印机名称', '前台')
    await ok()
    expect(wrapper.emitted('save-success')).toBeUndefined()
    expect(document.querySelector('.arco-modal')).not.toBeNull()
  })
})
