import { computed } from 'vue'
import { SPEC_PRESETS } from '@/api/enums/goods'
import { goodsApi, type GoodsReadOptions } from '@/api/goods'
import type { AnyRecord } from '@/api/types'
import { deepClone } from '@/utils/tree'
import type { CacheOptions } from './load'
import { enabledBelowTop, enabledOnly, rowsOf, withTreeValues } from './rules'
import { createSharedList } from './sharedList'

// A screen's own rows reach `set`: the cache works on a copy of them.
const useCategoryList = createSharedList<AnyRecord>(
  async () => rowsOf((await goodsApi.listCategory({ tree: true })).data),
  (tree) => enabledBelowTop(withTreeValues(deepClone(tree))),
)

const useBrandList = createSharedList<AnyRecord>(
  async () => rowsOf((await goodsApi.listBrand({})).data),
  (brands) => enabledOnly(brands).map((brand) => ({ ...brand, value: brand._id })),
)

const useUnitList = createSharedList<AnyRecord>(async () => rowsOf((await goodsApi.listUnit({})).data), enabledOnly)

// The preset properties always come first; a list handed over with them is not doubled.
const usePropsList = createSharedList<AnyRecord>(
  async () => rowsOf((await goodsApi.listProps({})).data),
  (props) => [...SPEC_PRESETS.map((preset) => ({ ...preset, values: [...preset.values] })), ...enabledOnly(props)],
)

const goodsRecords = new Map<string, AnyRecord>()

/** A goods record; further fields (party prices, warehouse stock) always fetch it afresh. */
async function getCacheGoods(goodsId: string, fields?: GoodsReadOptions & AnyRecord): Promise<AnyRecord> {
  const plain = !fields || Object.keys(fields).length === 0
  const known = goodsRecords.get(goodsId)
  if (plain && known) return known
  const { data } = await goodsApi.getGoods({ goodsId, ...fields })
  if (!data || Object.keys(data).length === 0) throw new Error('未找到商品信息：' + goodsId)
  goodsRecords.set(goodsId, data)
  return data
}

/**
 * Drops the cached records of goods that were saved, deleted or imported (all
 * of them when no ids are given), so the next line added for them carries
 * their current prices.
 */
export function forgetGoods(goodsIds?: readonly string[]): void {
  if (!goodsIds) return goodsRecords.clear()
  for (const id of goodsIds) goodsRecords.delete(id)
}

export function useGoods(options: CacheOptions = {}) {
  const categories = useCategoryList(options)
  const brands = useBrandList()
  const units = useUnitList()
  const props = usePropsList()
  const lists = [categories, brands, units, props]

  return {
    // true while any of this user's loads runs
    loading: computed(() => lists.some((l) => l.loading.value)),
    categoryList: categories.list,
    loadCategoryData: categories.load,
    setCategoryList: categories.set,
    brandList: brands.list,
    loadBrandData: brands.load,
    setBrandList: brands.set,
    unitList: units.list,
    loadUnitData: units.load,
    setUnitList: units.set,
    propsList: props.list,
    loadPropsData: props.load,
    setPropsList: props.set,
    getCacheGoods,
    forgetGoods,
    /** Empties the four lists; goods records stay. */
    clear: () => lists.forEach((l) => l.clear()),
  }
}
