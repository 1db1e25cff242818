import { createPinia, setActivePinia } from 'pinia'
import { beforeEach, describe, expect, it, vi } from 'vitest'

const api = vi.hoisted(() => ({ getDictData: vi.fn() }))
vi.mock('@/api/system/dict', () => ({ dictApi: api }))

const { useDict, useDictStore } = await import('./dict')

describe('dictionary store', () => {
  beforeEach(() => {
    setActivePinia(createPinia())
    vi.resetAllMocks()
  })

  it('knows only "status" before the first load', () => {
    const store = useDictStore()
    expect(store.getDictOptions('status')).toEqual([
      { name: '正常', value: 1, label: '正常' },
      { name: '停用', value: 0, label: '停用' },
    ])
    expect(store.getDictOptions('unit_color')).toEqual([])
  })

  it('replaces everything with the loaded dictionaries and their labelled items', async () => {
    const store = useDictStore()
    api.getDictData.mockResolvedValueOnce({
      data: [
        { _id: 'd1', code: 'color', name: '颜色', children: [{ name: '红', value: 'r', sort: 1 }] },
        { _id: 'd2', code: 'empty', name: '空' },
      ],
    })
    await store.getDictData()
    expect(store.dictList).toEqual([
      { _id: 'd1', code: 'color', name: '颜色', label: '颜色', value: 'color' },
      { _id: 'd2', code: 'empty', name: '空', label: '空', value: 'empty' },
    ])
    expect(store.getDictOptions('color')).toEqual([{ name: '红', value: 'r', sort: 1, label: '红' }])
    expect(store.getDictOptions('empty')).toEqual([])
    expect(store.getDictOptions('status')).toEqual([])
  })

  it('lets a failed load reach the caller and keeps what it held', async () => {
    const store = useDictStore()
    api.getDictData.mockRejectedValueOnce(new Error('down'))
    await expect(store.getDictData()).rejects.toThrow('down')
    expect(store.getDictOptions('status')).toHaveLength(2)
    store.resetDict()
    expect(store.dictData).toEqual({})
  })

  it('useDict follows the store', async () => {
    const { data, dicts } = useDict({ code: 'color' })
    expect(data.value).toEqual([])
    api.getDictData.mockResolvedValueOnce({ data: [{ code: 'color', name: '颜色', children: [{ name: '红', value: 'r' }] }] })
    await useDictStore().getDictData()
    expect(data.value.map((o) => o.label)).toEqual(['红'])
    expect(dicts.value.map((d) => d.value)).toEqual(['color'])
  })
})
