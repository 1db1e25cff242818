import type { GoodsSpec } from '@/api/goods/types'

export const MAX_SPECS = 3

/** The first property without a name or without values; empty when all hold. */
export function specListFailure(specList: GoodsSpec[]): string {
  for (const spec of specList) {
    if (!spec.name.trim()) return '规格名称不能为空'
    if (!spec.values.length) return '每个规格下最少需要一个属性值'
  }
  return ''
}
