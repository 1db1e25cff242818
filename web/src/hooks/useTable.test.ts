import { describe, expect, it, vi, beforeEach } from 'vitest'
import { defineComponent, h, nextTick } from 'vue'
import { mount } from '@vue/test-utils'
import { Message, Modal } from '@arco-design/web-vue'
import { useTable, type ListAnswer, type PageArgs } from './useTable'

type Api = (page: PageArgs) => Promise<ListAnswer<{ _id: string; disabled?: boolean }>>

function setup(api: Api, options = {}) {
  let table!: ReturnType<typeof useTable<{ _id: string; disabled?: boolean }>>
  mount(
    defineComponent({
      setup() {
        table = useTable(api, { immediate: false, ...options })
        return () => h('div')
      },
    }),
  )
  return table
}

const rows = (n: number) => Array.from({ length: n }, (_, i) => ({ _id: String(i) }))

beforeEach(() => {
  vi.restoreAllMocks()
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})

describe('useTable loading', () => {
  it('takes the total of a list answer from its length', async () => {
    const table = setup(async () => ({ data: rows(3) }))
    await table.getTableData()
    expect(table.pagination.total).toBe(3)
    expect(table.tableData.value).toHaveLength(3)
  })

  it.each([
    ['a total of 0', { data: rows(2), total: 0 }],
    ['an empty page', { data: [], total: 40 }],
  ])('keeps the previous total on %s', async (_, second) => {
    const api = vi
      .fn<Api>()
      .mockResolvedValueOnce({ data: { data: rows(10), total: 25 } })
      .mockResolvedValueOnce({ data: second })
    const table = setup(api)
    await table.getTableData()
    await table.getTableData()
    expect(table.pagination.total).toBe(25)
  })

  it('formats rows, reports success and ends loading even on failure', async () => {
    const onSuccess = vi.fn()
    const table = setup(async () => ({ data: rows(2) }), { formatResult: (r: any[]) => r.slice(1), onSuccess })
    await table.getTableData()
    expect(table.tableData.value).toEqual([{ _id: '1' }])
    expect(onSuccess).toHaveBeenCalledOnce()

    const failing = setup(() => Promise.reject(new Error('x')))
    await expect(failing.getTableData()).rejects.toThrow('x')
    expect(failing.loading.value).toBe(false)
  })

  it('returns to page 1 when the page size changes', async () => {
    const api = vi.fn<Api>().mockResolvedValue({ data: { data: rows(10), total: 100 } })
    const table = setup(api)
    table.pagination.onChange(4)
    table.pagination.onPageSizeChange(20)
    await nextTick()
    expect(api).toHaveBeenLastCalledWith({ pageNo: 1, pageSize: 20 })
    expect(table.pagination.current).toBe(1)
  })

  it('selects every row that is not disabled', async () => {
    const table = setup(async () => ({ data: [{ _id: 'a' }, { _id: 'b', disabled: true }, { _id: 'c' }] }))
    await table.getTableData()
    table.selectAll(true)
    expect(table.selectedKeys.value).toEqual(['a', 'c'])
    table.selectAll(false)
    expect(table.selectedKeys.value).toEqual([])
  })
})

describe('useTable deleting', () => {
  async function onLastPage(total: number, pageNo: number) {
    const api = vi.fn<Api>().mockResolvedValue({ data: { data: rows(1), total } })
    const table = setup(api)
    table.pagination.pageNo = pageNo
    await table.getTableData()
    return { table, api }
  }

  it.each([
    [21, 3, 2],
    [1, 1, 1],
  ])('without the dialog, deleting the only row of page %# moves back as needed', async (total, page, expected) => {
    const { table } = await onLastPage(total, page)
    expect(await table.handleDelete(async () => ({}), { showModal: false })).toBe(true)
    expect(table.pagination.pageNo).toBe(expected)
    expect(Message.success).toHaveBeenCalledWith('删除成功！')
  })

  it('with the dialog counts the selected rows and clears the selection', async () => {
    const { table } = await onLastPage(25, 3)
    table.select(['0', '1', '2', '3', '4'])
    let confirm!: () => Promise<boolean>
    vi.spyOn(Modal, 'warning').mockImplementation((config: any) => {
      expect(config.title).toBe('操作提示')
      expect(config.content).toBe('是否确认删除？')
      confirm = config.onBeforeOk
      return {} as never
    })
    const done = table.handleDelete(async () => ({ success: true }), { successTip: '已删' })
    expect(await confirm()).toBe(true)
    expect(await done).toBe(true)
    expect(table.pagination.pageNo).toBe(2)
    expect(table.selectedKeys.value).toEqual([])
    expect(Message.success).toHaveBeenCalledWith('已删')
  })

  it('reports a failed deletion as false', async () => {
    const { table } = await onLastPage(5, 1)
    expect(await table.handleDelete(async () => ({ code: 'E1' }), { showModal: false })).toBe(false)
    expect(await table.handleDelete(() => Promise.reject(new Error('x')), { showModal: false })).toBe(false)
  })
})
