import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import type { MenuItem } from '@/api/system/menu'
import AddMenuModal from './AddMenuModal.vue'
import { defaultMenuForm } from './menuForm'

const request = vi.hoisted(() => ({ send: vi.fn() }))
vi.mock('@/api/send', () => request)

const item = (fields: Partial<MenuItem>): MenuItem => ({ id: 'x', ...defaultMenuForm(), ...fields })
const DETAILS: Record<string, MenuItem> = {
  '/system/menu': item({ id: '/system/menu', type: 2, title: '菜单管理', path: '/system/menu', parentId: '/system' }),
  'https://help': item({ id: 'https://help', type: 1, title: '帮助', path: 'https://help.example.com' }),
  'btn-add': item({ id: 'btn-add', type: 3, title: '新增', parentId: '/system/menu', permission: 'sys:btn:add' }),
}

type Modal = { add: () => void; edit: (id: string) => Promise<void> }
let wrapper: VueWrapper

async function open(then: (modal: Modal) => unknown) {
  wrapper = mount(AddMenuModal, {
    props: { menus: Object.values(DETAILS) },
    global: { plugins: [ArcoVue, ArcoVueIcon] },
    attachTo: document.body,
  })
  await then(wrapper.vm as unknown as Modal)
  await flushPromises()
}

const messages = () => [...document.querySelectorAll('.arco-form-item-message')].map((el) => el.textContent)
const labels = () => [...document.querySelectorAll('.arco-modal .arco-form-item-label')].map((el) => el.textContent?.trim())

async function type(placeholder: string, value: string) {
  const input = document.querySelector<HTMLInputElement>(`.arco-modal input[placeholder="${placeholder}"]`)!
  input.value = value
  input.dispatchEvent(new Event('input'))
  await flushPromises()
}

async function chooseType(label: string) {
  ;[...document.querySelectorAll<HTMLElement>('.arco-modal .arco-radio-button')]
    .find((el) => el.textContent?.trim() === label)!
    .click()
  await flushPromises()
}

async function ok() {
  ;[...document.querySelectorAll<HTMLButtonElement>('.arco-modal button')].find((b) => b.textContent?.trim() === '确定')!.click()
  await flushPromises()
}

beforeEach(() => {
  request.send
    .mockReset()
    .mockImplementation((_action: string, query: { id: string }) => Promise.resolve({ code: 0, data: DETAILS[query.id] }))
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})

afterEach(() => {
  vi.restoreAllMocks()
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('the menu dialog', () => {
  it.each([
    ['目录', ['请输入菜单标题', '请输入路由路径']],
    ['菜单', ['请输入菜单标题', '请输入路由路径']],
    ['按钮', ['请选择上级菜单', '请输入菜单标题', '请输入权限标识']],
  ])('an empty %s asks for %j and saves nothing', async (label, required) => {
    await open((modal) => modal.add())
    await chooseType(label)
    await ok()
    expect(messages()).toEqual(required)
    expect(Message.success).not.toHaveBeenCalled()
    expect(request.send).not.toHaveBeenCalled()
  })

  it('pretends to save a filled directory without calling the cloud', async () => {
    await open((modal) => modal.add())
    expect(document.querySelector('.arco-modal-title')?.textContent).toBe('新增菜单')
    await type('请输入菜单标题', '报表')
    await type('请输入路由路径', '/report/index')
    expect(document.querySelector('.arco-modal .arco-tag')?.textContent).toBe('ReportIndex')
    await ok()
    await vi.waitFor(() => expect(Message.success).toHaveBeenCalledWith('模拟保存成功'))
    expect(wrapper.emitted('save-success')).toHaveLength(1)
    expect(request.send).not.toHaveBeenCalled()
  })

  it('edits a button with its parent and permission code and sends only the detail request', async () => {
    await open((modal) => modal.edit('btn-add'))
    expect(document.querySelector('.arco-modal-title')?.textContent).toBe('编辑菜单')
    expect(labels()).toContain('权限标识')
    expect(labels()).not.toContain('路由路径')
    await ok()
    await vi.waitFor(() => expect(Message.success).toHaveBeenCalledWith('模拟保存成功'))
    expect(request.send.mock.calls).toEqual([['/system/menu/getMenuDetail', { id: 'btn-add' }]])
  })

  it.each([
    ['/system/menu', 'SystemMenu', true],
    ['https://help', undefined, false],
  ])('editing %s shows the route name %j; redirect field shown: %s', async (id, routeName, redirect) => {
    await open((modal) => modal.edit(id))
    expect(document.querySelector('.arco-modal .arco-tag')?.textContent).toBe(routeName)
    expect(labels().includes('重定向')).toBe(redirect)
    const checked = [...document.querySelectorAll('.arco-modal .arco-radio-checked')].map((el) => el.textContent?.trim())
    expect(checked).toContain(redirect ? '否' : '是')
  })
})
