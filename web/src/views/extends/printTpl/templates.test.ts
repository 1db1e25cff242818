import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { clickButton, typeInto } from '@/test/dom'
import TplConfirmModal from './components/TplConfirmModal.vue'

const api = vi.hoisted(() => ({ listTemplate: vi.fn(), saveTemplate: vi.fn(), deleteTemplate: vi.fn() }))
const admin = vi.hoisted(() => ({ value: false }))
vi.mock('@/api/system/printer', () => ({ printerApi: api }))
vi.mock('@/utils/permission', () => ({ isAdmin: () => admin.value }))
vi.mock('vue-router', () => ({ useRoute: () => ({ query: {} }) }))
// The designer has its own tests; here it only has to be there.
vi.mock('@/components/PvDesigner/index.vue', async () => {
  const { defineComponent, h } = await import('vue')
  return { default: defineComponent({ setup: () => () => h('div') }) }
})

const ROW = { _id: '0123456789abcdef01234567', name: '门店A4', remark: '', state: 1, orders_type: ['sales'] }

async function mountTemplates() {
  const { default: Templates } = await import('./templates.vue')
  mount(Templates, { global: { plugins: [ArcoVue, ArcoVueIcon] }, attachTo: document.body })
  await flushPromises()
}

const texts = (selector: string) => [...document.querySelectorAll(selector)].map((el) => el.textContent?.trim())

beforeEach(() => {
  api.listTemplate.mockResolvedValue({ data: { data: [ROW], total: 1 } })
})

afterEach(() => {
  document.body.innerHTML = ''
  vi.clearAllMocks()
})

describe('company template page', () => {
  it.each([
    [true, ['新增模板'], ['门店A4', '编辑', '删除', '更多']],
    [false, [], ['门店A4', '更多']],
  ])('administrator %s: buttons %j, row actions %j', async (isAdmin, buttons, links) => {
    admin.value = isAdmin
    await mountTemplates()
    expect(api.listTemplate).toHaveBeenCalledWith({ pageNo: 1, pageSize: 10, keyword: '', from: 'custom' })
    expect(texts('button').filter((text) => text === '新增模板')).toEqual(buttons)
    expect(texts('.arco-link')).toEqual(links)
  })
})

describe('save dialog', () => {
  function showDialog(onSuccess: (form: unknown) => unknown) {
    const dialog = mount(TplConfirmModal, { global: { plugins: [ArcoVue, ArcoVueIcon] }, attachTo: document.body })
    dialog.vm.show({ title: '保存模板', data: { name: '', orders_type: ['sales'] }, onSuccess })
    return flushPromises()
  }

  it('stays open without a name and hands over the trimmed form', async () => {
    const onSuccess = vi.fn()
    await showDialog(onSuccess)
    await clickButton('确定')
    expect(onSuccess).not.toHaveBeenCalled()
    await typeInto('请输入模板名称', '  门店A4 ')
    await clickButton('新增模板属性')
    await clickButton('确定')
    expect(onSuccess).toHaveBeenCalledWith({
      name: '门店A4',
      state: 1,
      orders_type: ['sales'],
      remark: '',
      options: { views: [{ label: '文本框', name: '', value: '', inputType: 'text' }], data: {} },
    })
  })

  it('stays open when the save is refused', async () => {
    await showDialog(() => Promise.reject(new Error('refused')))
    await typeInto('请输入模板名称', '门店A4')
    await clickButton('确定')
    expect(document.querySelector('.arco-modal')?.textContent).toContain('保存模板')
    expect((document.querySelector('.arco-modal-wrapper') as HTMLElement | null)?.style.display).not.toBe('none')
  })
})
