import type { GoodsSpec } from '@/api/goods/types'

export const MAX_PROPERTIES = 3

/** The first property without a name or without values; empty when all hold. */
export function propertyListFailure(specList: GoodsSpec[]): string {
  for (const property of specList) {
    if (!property.name.trim()) return '规格名称不能为空'
    if (!property.values.length) return '每个规格下最少需要一个属性值'
  }
  return ''
}
