import { beforeEach, describe, expect, it, vi } from 'vitest'

const api = vi.hoisted(() => ({
  goods: {
    listCategory: vi.fn(),
    listBrand: vi.fn(),
    listUnit: vi.fn(),
    listProps: vi.fn(),
    getGoods: vi.fn(),
  },
  warehouse: { list: vi.fn() },
  dept: { list: vi.fn() },
  role: { list: vi.fn() },
  tag: { listTag: vi.fn() },
  category: { listCategory: vi.fn() },
}))
vi.mock('@/api/goods', () => ({ goodsApi: api.goods }))
vi.mock('@/api/stock/warehouse', () => ({ warehouseApi: api.warehouse }))
vi.mock('@/api/organization/department', () => ({ deptApi: api.dept }))
vi.mock('@/api/organization/role', () => ({ roleApi: api.role }))
vi.mock('@/api/system/tag', () => ({ tagApi: api.tag }))
vi.mock('@/api/system/category', () => ({ categoryApi: api.category }))

const { useCates, useDept, useGoods, useRole, useTags, useWarehouse, warehouseLabel } = await import('.')

const answer = (data: unknown) => Promise.resolve({ code: 0, data })
const names = (list: Record<string, any>[]) => list.map((e) => e.name)

/** A category tree with a disabled top level node and disabled nodes below. */
const categoryTree = () => [
  {
    _id: 'a',
    name: '饮料',
    state: 1,
    children: [
      { _id: 'a1', name: '果汁', state: 1, children: [{ _id: 'a11', name: '旧果汁', state: 0 }] },
      { _id: 'a2', name: '停售', state: 0, children: [{ _id: 'a21', name: '可乐', state: 1 }] },
    ],
  },
  { _id: 'b', name: '停用大类', state: 0, children: [{ _id: 'b1', name: '零食', state: 1 }] },
]

describe('goods caches', () => {
  beforeEach(() => {
    vi.resetAllMocks()
    useGoods().clear()
  })

  it('keeps disabled top-level categories but no disabled node below them, every node carrying its id as value', async () => {
    const onSuccess = vi.fn()
    api.goods.listCategory.mockReturnValueOnce(answer(categoryTree()))
    const tree = await useGoods({ onSuccess }).loadCategoryData()
    expect(api.goods.listCategory).toHaveBeenCalledWith({ tree: true })
    expect(names(tree)).toEqual(['饮料', '停用大类'])
    expect(names(tree[0].children)).toEqual(['果汁'])
    expect(tree[0].children[0].children).toEqual([])
    expect(tree[0].children[0].value).toBe('a1')
    expect(names(tree[1].children)).toEqual(['零食'])
    expect(onSuccess).toHaveBeenCalledOnce()
  })

  it('offers enabled brands with their ids as values, and enabled units', async () => {
    api.goods.listBrand.mockReturnValueOnce(
      answer({
        data: [
          { _id: 'x', name: '甲', state: 1 },
          { _id: 'y', name: '乙', state: 0 },
          { _id: 'z', name: '丙' },
        ],
        total: 3,
      }),
    )
    api.goods.listUnit.mockReturnValueOnce(
      answer([
        { name: '个', state: 1 },
        { name: '箱', state: 0 },
      ]),
    )
    const goods = useGoods()
    expect(await goods.loadBrandData()).toEqual([{ _id: 'x', name: '甲', state: 1, value: 'x' }])
    expect(names(await goods.loadUnitData())).toEqual(['个'])
    expect(api.goods.listBrand).toHaveBeenCalledWith({})
  })

  it('always starts the property list with the four presets', async () => {
    api.goods.listProps.mockReturnValueOnce(
      answer([
        { name: '口味', state: 1 },
        { name: '旧', state: 0 },
      ]),
    )
    expect(names(await useGoods().loadPropsData())).toEqual(['尺码', '颜色', '重量', '大小', '口味'])
  })

  it('serves a loaded list to every user of the page until a reload is forced', async () => {
    api.goods.listBrand.mockReturnValue(answer([{ _id: 'x', name: '甲', state: 1 }]))
    await useGoods().loadBrandData()
    const other = useGoods()
    expect(names(other.brandList.value)).toEqual(['甲'])
    await other.loadBrandData()
    expect(api.goods.listBrand).toHaveBeenCalledOnce()
    api.goods.listBrand.mockReturnValue(
      answer([
        { _id: 'x', name: '甲', state: 1 },
        { _id: 'n', name: '新', state: 1 },
      ]),
    )
    await other.loadBrandData(true)
    expect(names(useGoods().brandList.value)).toEqual(['甲', '新'])
  })

  it('leaves the previous list after a failed reload and clears the loading flag', async () => {
    const goods = useGoods()
    api.goods.listUnit.mockReturnValueOnce(answer([{ name: '个', state: 1 }]))
    await goods.loadUnitData()
    api.goods.listUnit.mockRejectedValueOnce(new Error('down'))
    const pending = goods.loadUnitData(true)
    expect(goods.loading.value).toBe(true)
    expect(names(await pending)).toEqual(['个'])
    expect(goods.loading.value).toBe(false)
  })

  it('keeps what a screen hands to the four setters as their loads would, leaving the screen its own rows', () => {
    const goods = useGoods()
    const screenTree = categoryTree()
    goods.setCategoryList(screenTree)
    expect(names(goods.categoryList.value[0].children)).toEqual(['果汁'])
    expect(names(screenTree[0].children)).toEqual(['果汁', '停售'])
    const rows = [
      { _id: 'x', name: '在用', state: 1 },
      { _id: 'y', name: '停用', state: 0 },
    ]
    goods.setBrandList(rows)
    goods.setUnitList(rows)
    goods.setPropsList([{ name: '颜色', code: 'color', values: ['红'] }, ...rows])
    expect(goods.brandList.value).toEqual([{ _id: 'x', name: '在用', state: 1, value: 'x' }])
    expect(names(goods.unitList.value)).toEqual(['在用'])
    expect(names(goods.propsList.value)).toEqual(['尺码', '颜色', '重量', '大小', '在用'])
  })

  it('fetches a goods record once without further fields, and afresh with them', async () => {
    const goods = useGoods()
    api.goods.getGoods.mockReturnValue(answer({ _id: 'g1', name: '可乐' }))
    await goods.getCacheGoods('g1')
    await goods.getCacheGoods('g1')
    expect(api.goods.getGoods).toHaveBeenCalledOnce()

    api.goods.getGoods.mockReturnValue(answer({ _id: 'g1', name: '可乐', stock_num: 5 }))
    const fields = { warehouseId: 'w1', showStock: true }
    expect(await goods.getCacheGoods('g1', fields)).toMatchObject({ stock_num: 5 })
    expect(api.goods.getGoods).toHaveBeenLastCalledWith({ goodsId: 'g1', ...fields })
    expect(await goods.getCacheGoods('g1')).toMatchObject({ stock_num: 5 })
    expect(api.goods.getGoods).toHaveBeenCalledTimes(2)
  })

  it('reads a forgotten goods afresh, and every goods once all are forgotten', async () => {
    const goods = useGoods()
    api.goods.getGoods.mockImplementation(({ goodsId }) => answer({ _id: goodsId, price: 850 }))
    await goods.getCacheGoods('g7')
    await goods.getCacheGoods('g8')
    api.goods.getGoods.mockImplementation(({ goodsId }) => answer({ _id: goodsId, price: 900 }))
    goods.forgetGoods(['g7'])
    expect(await goods.getCacheGoods('g7')).toMatchObject({ price: 900 })
    expect(await goods.getCacheGoods('g8')).toMatchObject({ price: 850 })
    goods.forgetGoods()
    expect(await goods.getCacheGoods('g8')).toMatchObject({ price: 900 })
    expect(api.goods.getGoods).toHaveBeenCalledTimes(4)
  })

  it.each([null, undefined, {}])('fails for a goods the cloud answers with %j', async (data) => {
    api.goods.getGoods.mockReturnValueOnce(answer(data))
    await expect(useGoods().getCacheGoods('g404')).rejects.toThrow('未找到商品信息：g404')
  })
})

describe('warehouse cache', () => {
  beforeEach(() => {
    vi.resetAllMocks()
    useWarehouse().clear()
  })

  it('keeps every warehouse, locked ones included, and marks locked ones in labels', async () => {
    const onSuccess = vi.fn()
    const rows = [
      { _id: 'w1', name: '主仓', state: 1 },
      { _id: 'w2', name: '盘点仓', state: 2 },
      { _id: 'w3', warehouse_name: '旧仓', state: 0 },
    ]
    api.warehouse.list.mockReturnValue(answer(rows))
    const { loadData, reloadData } = useWarehouse({ onSuccess })
    const list = await loadData()
    expect(list).toEqual(rows)
    expect(list.map(warehouseLabel)).toEqual(['主仓', '盘点仓（已锁定）', '旧仓'])
    await loadData()
    expect(api.warehouse.list).toHaveBeenCalledOnce()
    expect(api.warehouse.list).toHaveBeenCalledWith({})
    await reloadData()
    expect(api.warehouse.list).toHaveBeenCalledTimes(2)
    expect(onSuccess).toHaveBeenCalledTimes(2)
  })
})

describe('department and role caches', () => {
  beforeEach(() => vi.resetAllMocks())

  it('always fetches departments and drops disabled ones below the top level', async () => {
    api.dept.list.mockReturnValue(answer(categoryTree()))
    const onSuccess = vi.fn()
    const { getDeptList, deptList } = useDept({ onSuccess })
    await getDeptList()
    await getDeptList()
    expect(api.dept.list).toHaveBeenCalledTimes(2)
    expect(api.dept.list).toHaveBeenCalledWith({ tree: true })
    expect(names(deptList.value)).toEqual(['饮料', '停用大类'])
    expect(names(deptList.value[0].children)).toEqual(['果汁'])
    expect(onSuccess).toHaveBeenCalledTimes(2)
  })

  it('asks for the first 99 roles and keeps the enabled ones', async () => {
    api.role.list.mockReturnValueOnce(
      answer({
        data: [
          { _id: 'r1', name: '店长', state: 1 },
          { _id: 'r2', name: '旧', state: 0 },
        ],
        total: 140,
      }),
    )
    const { getRoleList } = useRole()
    expect(names(await getRoleList())).toEqual(['店长'])
    expect(api.role.list).toHaveBeenCalledWith({ pageNo: 1, pageSize: 99 })
  })
})

describe('tag and party category caches', () => {
  beforeEach(() => {
    vi.resetAllMocks()
    useTags({ type: 'store' }).clear()
    useTags({ type: 'goods' }).clear()
    useCates({ type: 'store' }).clear()
  })

  it('keeps tags that are enabled or carry no state, per tag type', async () => {
    api.tag.listTag.mockReturnValueOnce(answer([{ name: 'VIP', state: 1 }, { name: '黑名单', state: 0 }, { name: '老客' }]))
    const store = useTags({ type: 'store' })
    expect(names(await store.loadTags())).toEqual(['VIP', '老客'])
    expect(api.tag.listTag).toHaveBeenCalledWith({ type: 'store', showCount: true })
    await useTags({ type: 'store' }).loadTags()
    expect(api.tag.listTag).toHaveBeenCalledOnce()
    expect(useTags({ type: 'goods' }).tagList.value).toEqual([])

    useTags({ type: 'goods' }).setTags([{ name: '热销' }])
    store.clear()
    expect(useTags({ type: 'goods' }).tagList.value).toEqual([{ name: '热销' }])
    expect(store.tagList.value).toEqual([])
  })

  it('drops disabled party categories at every level, the top included', async () => {
    api.category.listCategory.mockReturnValueOnce(answer(categoryTree()))
    const cates = useCates({ type: 'store' })
    const tree = await cates.loadCates()
    expect(api.category.listCategory).toHaveBeenCalledWith({ type: 'store', tree: true })
    expect(names(tree)).toEqual(['饮料'])
    expect(names(tree[0].children)).toEqual(['果汁'])
    expect(tree[0].children[0].children).toEqual([])
    api.category.listCategory.mockReturnValueOnce(answer([]))
    expect(await cates.loadCates(true)).toEqual([])
  })

  it('filters what the group and tag screens hand over as their loads do, leaving the screens their own rows', () => {
    const screenTree = categoryTree()
    const cates = useCates({ type: 'store' })
    cates.setCates(screenTree)
    expect(names(cates.cateList.value)).toEqual(['饮料'])
    expect(names(cates.cateList.value[0].children)).toEqual(['果汁'])
    expect(names(screenTree[0].children)).toEqual(['果汁', '停售'])

    const tags = useTags({ type: 'store' })
    tags.setTags([{ name: 'VIP', state: 1 }, { name: '黑名单', state: 0 }, { name: '老客' }])
    expect(names(tags.tagList.value)).toEqual(['VIP', '老客'])
  })
})
