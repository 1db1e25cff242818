import { createPinia, setActivePinia } from 'pinia'
import piniaPluginPersistedstate from 'pinia-plugin-persistedstate'
import { beforeEach, describe, expect, it, vi } from 'vitest'
import { createApp } from 'vue'
import type { Region } from '@/api/common'

const getRegions = vi.hoisted(() => vi.fn())
vi.mock('@/api/common', () => ({ commonApi: { getRegions } }))

const { buildRegionTree, useRegionStore } = await import('./region')

const r = (code: string, name: string, parent_code: string, type: 0 | 1 | 2): Region => ({ code, name, parent_code, type })
const TABLE: Region[] = [
  r('440000', '广东省', '', 0),
  r('330000', '浙江省', '', 0),
  r('441900', '东莞市', '440000', 1),
  r('440300', '深圳市', '440000', 1),
  r('441900', '东莞市', '441900', 2),
  r('440305', '南山区', '440300', 2),
  r('330100', '杭州市', '330000', 1),
  r('330113', '临平区', '330100', 2),
]

function freshStore() {
  const pinia = createPinia()
  pinia.use(piniaPluginPersistedstate)
  createApp({}).use(pinia)
  setActivePinia(pinia)
  return useRegionStore()
}

beforeEach(() => {
  localStorage.clear()
  getRegions.mockReset()
  getRegions.mockImplementation(async ({ parentCode }: { parentCode: string }) => ({
    data: TABLE.filter((x) => x.parent_code === parentCode),
  }))
})

describe('region store', () => {
  it('fetches children once and keeps each code once', async () => {
    const store = freshStore()
    expect((await store.getData('')).map((x) => x.code)).toEqual(['440000', '330000'])
    expect((await store.getData('440000')).map((x) => x.code)).toEqual(['441900', '440300'])
    await store.getData('440000')
    expect(getRegions).toHaveBeenCalledTimes(2)
    expect(await store.getData('441900')).toEqual([])
    const codes = store.regions.map((x) => x.code)
    expect(new Set(codes).size).toBe(codes.length)
    expect(JSON.parse(localStorage.getItem('region')!).regions).toHaveLength(4)
  })

  it.each([
    ['440305', ['广东省', '深圳市', '南山区']],
    ['330113', ['浙江省', '杭州市', '临平区']],
    ['441900', ['广东省', '东莞市']],
    ['440300', ['广东省', '深圳市']],
    ['440000', ['广东省']],
  ])('names the path of %s', async (code, names) => {
    const store = freshStore()
    await store.getPathOptions(code)
    expect(store.getNames(code)).toEqual(names)
  })

  it('builds the path of a city without districts with every value once', async () => {
    const store = freshStore()
    const tree = await store.getPathOptions('441900')
    const values: string[] = []
    const walk = (nodes: typeof tree) =>
      nodes.forEach((n) => {
        values.push(n.value)
        walk(n.children ?? [])
      })
    walk(tree)
    expect(new Set(values).size).toBe(values.length)
    const dongguan = tree[0].children!.find((n) => n.value === '441900')!
    expect(dongguan.children).toBeUndefined()
    expect(tree[1]).toEqual({ label: '浙江省', value: '330000', isLeaf: false })
  })

  it('builds a tree from the whole table, self-parented record included, without looping', () => {
    const tree = buildRegionTree(TABLE)
    expect(tree.map((n) => n.label)).toEqual(['广东省', '浙江省'])
    expect(tree[0].children!.map((n) => [n.label, n.children?.length ?? 0])).toEqual([
      ['东莞市', 0],
      ['深圳市', 1],
    ])
    expect(tree[1].children![0].children![0]).toEqual({ label: '临平区', value: '330113', isLeaf: true })
  })
})
