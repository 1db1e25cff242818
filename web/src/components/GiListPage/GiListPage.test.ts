import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { defineComponent, h } from 'vue'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { useListPage } from '@/hooks/useListPage'
import { clickButton, typeInto } from '@/test/dom'
import GiListPage from './index.vue'

const api = { list: vi.fn(), remove: vi.fn() }
const ROWS = [
  { _id: 'a', name: '甲' },
  { _id: 'b', name: '乙' },
]

/** A screen as the list screens build one: its filter, its columns and one cell slot. */
function mountScreen(frame: Record<string, unknown> = {}) {
  let page!: ReturnType<typeof useListPage<{ keyword: string }>>
  const Screen = defineComponent({
    setup() {
      page = useListPage({ keyword: '' }, (args, query) => api.list({ ...args, ...query }))
      return () =>
        h(
          GiListPage,
          {
            title: '角色管理',
            removable: true,
            ...frame,
            page,
            columns: [{ title: '名称', slotName: 'name' }],
            onRemove: () => page.removeChecked('请选择角色！', (ids) => api.remove(ids)),
          },
          {
            filters: () =>
              h('input', {
                placeholder: '输入角色名搜索',
                value: page.query.keyword,
                onInput: (event: Event) => (page.query.keyword = (event.target as HTMLInputElement).value),
              }),
            name: ({ record }: { record: { name: string } }) => h('b', record.name),
          },
        )
    },
  })
  mount(Screen, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  return () => page
}

const buttons = () => [...document.querySelectorAll('.gi-list-page button')].map((b) => b.textContent?.trim()).filter(Boolean)
const lastQuery = () => api.list.mock.calls.at(-1)![0]

beforeEach(() => {
  api.list.mockReset().mockResolvedValue({ data: { data: ROWS, total: 2 } })
  api.remove.mockReset().mockResolvedValue({ code: 0 })
  vi.spyOn(Message, 'warning').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('list page shell', () => {
  it('frames the table in its card with the toolbar in order, and the screen draws its cells', async () => {
    mountScreen()
    await flushPromises()
    expect(document.querySelector('.arco-card-header')!.textContent).toContain('角色管理')
    expect(buttons().slice(0, 4)).toEqual(['新增', '删除', '查询', '重置'])
    expect([...document.querySelectorAll('.arco-table-td b')].map((b) => b.textContent)).toEqual(['甲', '乙'])
  })

  it('sends the filter with each page and puts it back on reset, from the first page', async () => {
    const page = mountScreen()
    await flushPromises()
    await typeInto('输入角色名搜索', '采购')
    await clickButton('查询')
    expect(lastQuery()).toEqual({ pageNo: 1, pageSize: 10, keyword: '采购' })
    page().pagination.onChange(2)
    await flushPromises()
    expect(lastQuery()).toEqual({ pageNo: 2, pageSize: 10, keyword: '采购' })
    await clickButton('重置')
    expect(lastQuery()).toEqual({ pageNo: 1, pageSize: 10, keyword: '' })
  })

  it('warns when nothing is checked, else removes the checked rows once confirmed and reloads', async () => {
    const page = mountScreen()
    await flushPromises()
    await clickButton('删除')
    expect(Message.warning).toHaveBeenCalledWith('请选择角色！')
    expect(document.querySelector('.arco-modal')).toBeNull()

    // The second row's box in the table's check column.
    document.querySelectorAll<HTMLInputElement>('tbody .arco-checkbox input')[1].click()
    await flushPromises()
    expect(page().selectedKeys.value).toEqual(['b'])
    await clickButton('删除')
    expect(document.querySelector('.arco-modal')!.textContent).toContain('是否确认删除？')
    const calls = api.list.mock.calls.length
    await clickButton('确定')
    expect(api.remove).toHaveBeenCalledWith(['b'])
    expect(Message.success).toHaveBeenCalledWith('删除成功！')
    expect(api.list.mock.calls.length).toBe(calls + 1)
  })

  it('stands bare without a title, and plain puts the toolbar over a table without its tools', async () => {
    mountScreen({ title: '', plain: true, addText: '新增分组', removable: false, searchText: '搜索' })
    await flushPromises()
    expect(document.querySelector('.arco-card')).toBeNull()
    expect(document.querySelector('.gi-table')).toBeNull()
    expect(buttons()).toEqual(['新增分组', '搜索', '重置'])
  })
})
