import { computed, inject, type Ref } from 'vue'
import type { GoodsReadOptions } from '@/api/goods'
import type { AnyRecord } from '@/api/types'
import type { PartyInfo } from '@/utils/goodsPrice'

type Provided<T> = Ref<T | undefined> | T | undefined

const unwrap = <T>(value: Provided<T>): T | undefined =>
  value && typeof value === 'object' && 'value' in (value as object) ? (value as Ref<T>).value : (value as T | undefined)

/** The document's party, warehouse and extra line fields, and the goods read options they make. */
export function useGoodsPickerContext() {
  const bizInfo = inject<Provided<PartyInfo>>('bizInfo', undefined)
  const warehouseInfo = inject<Provided<AnyRecord>>('warehouseInfo', undefined)
  const extFields = inject<Provided<string[]>>('goods-extfields', undefined)

  const party = computed(() => unwrap(bizInfo))
  const warehouse = computed(() => unwrap(warehouseInfo))
  // Customer prices only for a customer: a supplier's id is no store id.
  const readOptions = computed<GoodsReadOptions>(() => {
    const fields = unwrap(extFields)
    return {
      ...(party.value?.type === 'store' && party.value._id ? { storeId: party.value._id } : {}),
      ...(warehouse.value?._id ? { warehouseId: warehouse.value._id } : {}),
      showStock: true,
      ...(fields?.length ? { extFields: fields } : {}),
    }
  })
  return { party, warehouse, readOptions }
}
