import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter, type Router } from 'vue-router'
import ArcoVue, { Message, Modal } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import type { FileItem } from '@/api/file'
import FileIndex from '../index.vue'
import FileGrid from './FileGrid.vue'

const api = vi.hoisted(() => ({ getFileList: vi.fn() }))
vi.mock('@/api/file', () => ({ fileApi: api }))

const file = (id: string, extendName: string): FileItem => ({
  id,
  name: id,
  extendName,
  src: `https://s/${id}.${extendName}`,
  isDir: false,
  size: 1,
  updateTime: '2026-12-13 10:00:00',
  filePath: '/image',
})

const records = [file('photo', 'jpg'), file('notes', 'txt'), file('pack', 'zip')]
let router: Router
let wrapper: VueWrapper

async function mountLibrary(path = '/file') {
  router = createRouter({
    history: createMemoryHistory(),
    routes: [
      { path: '/file', component: FileIndex },
      { path: '/file/detail', component: { template: '<div />' } },
    ],
  })
  await router.push(path)
  wrapper = mount(FileIndex, { global: { plugins: [router, ArcoVue, ArcoVueIcon] }, attachTo: document.body })
  Modal._context = wrapper.vm.$.appContext
  await flushPromises()
}

const buttonByText = (text: string) => wrapper.findAll('button').find((button) => button.text() === text)!
const deleteButton = () => wrapper.find('.file-main__delete')
const checkboxes = () => wrapper.findAll('.file-grid__check input')

beforeEach(() => {
  api.getFileList.mockReset().mockResolvedValue({ code: 0, data: { records } })
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})

afterEach(() => {
  vi.restoreAllMocks()
  wrapper.unmount()
  document.body.innerHTML = ''
})

describe('the file library', () => {
  it('lists type "0" without a query and replaces the query when a type is chosen', async () => {
    await mountLibrary()
    expect(api.getFileList).toHaveBeenLastCalledWith({ fileType: '0' })
    expect(wrapper.findAll('.file-grid__cell')).toHaveLength(3)

    const push = vi.spyOn(router, 'push')
    const replace = vi.spyOn(router, 'replace')
    await wrapper
      .findAll('.arco-menu-item')
      .find((item) => item.text() === '视频')!
      .trigger('click')
    await flushPromises()
    expect(replace).toHaveBeenCalledWith({ path: '/file', query: { fileType: '3' } })
    expect(push).not.toHaveBeenCalled()
    expect(api.getFileList).toHaveBeenLastCalledWith({ fileType: '3' })
  })

  it('enables batch delete only while records are selected', async () => {
    await mountLibrary('/file?fileType=1')
    expect(api.getFileList).toHaveBeenLastCalledWith({ fileType: '1' })
    await buttonByText('批量操作').trigger('click')
    expect(deleteButton().attributes('disabled')).toBeDefined()

    await checkboxes()[0].trigger('change')
    await checkboxes()[2].trigger('change')
    expect(deleteButton().attributes('disabled')).toBeUndefined()
    await checkboxes()[0].trigger('change')
    await checkboxes()[2].trigger('change')
    expect(deleteButton().attributes('disabled')).toBeDefined()

    await buttonByText('取消批量').trigger('click')
    expect(deleteButton().exists()).toBe(false)
  })

  it.each([
    ['rename', '重命名', '模拟重命名成功'],
    ['move', '移动到', '模拟移动成功'],
  ])('%s says that it only pretends to save', async (action, title, message) => {
    await mountLibrary()
    wrapper.findComponent(FileGrid).vm.$emit('right-menu-click', action, records[0])
    await flushPromises()
    expect(Message.success).toHaveBeenCalledWith(`点击了${action}`)
    expect(document.querySelector('.arco-modal-title')?.textContent).toContain(title)
    ;[...document.querySelectorAll<HTMLButtonElement>('.arco-modal button')]
      .find((b) => b.textContent?.trim() === '确定')!
      .click()
    await vi.waitFor(() => expect(Message.success).toHaveBeenCalledWith(message))
    expect(Message.success).not.toHaveBeenCalledWith('重命名成功')
    expect(Message.success).not.toHaveBeenCalledWith('移动成功')
  })

  it('keeps the rename dialog open while the name is empty', async () => {
    await mountLibrary()
    wrapper.findComponent(FileGrid).vm.$emit('right-menu-click', 'rename', records[0])
    await flushPromises()
    const input = document.querySelector<HTMLInputElement>('.arco-modal input[placeholder="请输入文件名称"]')!
    input.value = ''
    input.dispatchEvent(new Event('input'))
    ;[...document.querySelectorAll<HTMLButtonElement>('.arco-modal button')]
      .find((b) => b.textContent?.trim() === '确定')!
      .click()
    await vi.waitFor(() => expect(document.querySelector('.arco-form-item-message')?.textContent).toBe('请输入文件名称'))
    expect(Message.success).not.toHaveBeenCalledWith('模拟重命名成功')
  })
})
