import type { ClearKind } from '@/api/system/reset'
import { useCates, useGoods, useRole, useTags } from '@/hooks/cache'
import { usePrintStore } from '@/stores/printer'
import { useSettingStore } from '@/stores/setting'

export interface ClearKindEntry {
  value: ClearKind
  label: string
  desc: string
}

export const CLEAR_KINDS: readonly ClearKindEntry[] = [
  { value: 'sales', label: '清除销售', desc: '勾选此项，将清除所有销售单、退货单、销售报表数据' },
  { value: 'purchase', label: '清除进货', desc: '勾选此项，将清除所有购货单、购退单、进货报表数据' },
  { value: 'stock', label: '清除库存', desc: '勾选此项，将清除所有出/入库单、调拨单、盘点单、库存统计、数据报表' },
  { value: 'finance', label: '清除财务', desc: '勾选此项，将清除所有收款单、付款单、核销单、费用单、财务报表数据' },
  {
    value: 'goods',
    label: '清除商品',
    desc: '勾选此项，将清除所有商品数据、包括商品分类、商品品牌、计量单位、自定义规格属性、商品客户价',
  },
  { value: 'store', label: '清除客户', desc: '勾选此项，将清除所有客户数据、客户分类/标签、地图定位' },
  { value: 'supplier', label: '清除供应商', desc: '勾选此项，将清除所有供应商数据、供应商分类' },
  { value: 'member', label: '清除员工', desc: '勾选此项，将清除所有员工及角色数据' },
  { value: 'config', label: '清除系统配置', desc: '勾选此项，将自动清除用户配置项，例如主题配置、打印配置、单据生图配置等' },
]

/** The ticked kinds in screen order. */
export function orderedKinds(ticked: readonly ClearKind[]): ClearKind[] {
  return CLEAR_KINDS.map((kind) => kind.value).filter((kind) => ticked.includes(kind))
}

/** Forgets what the client keeps of the cleared kinds, so no screen offers removed records. */
export function dropClearedCopies(cleared: readonly ClearKind[]): void {
  const drops: Partial<Record<ClearKind, () => void>> = {
    goods: () => useGoods().clear(),
    store: () => {
      useCates({ type: 'store' }).clear()
      useTags({ type: 'store' }).clear()
    },
    supplier: () => useCates({ type: 'supplier' }).clear(),
    member: () => useRole().clear(),
    config: () => {
      useSettingStore().clearAll()
      usePrintStore().clear()
    },
  }
  for (const kind of cleared) drops[kind]?.()
}
