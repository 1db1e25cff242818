import type { AnyRecord } from '@/api/types'

/** Every group the settings screen loads, though it edits only some. */
export const SETTING_GROUPS = ['sales', 'goods', 'purchase', 'stock', 'store', 'finance', 'global']

export const COST_METHODS = [
  { value: 1, label: ' 移动平均 - ', desc: '通过移动平均方法来计算商品成本' },
  { value: 2, label: ' 最后进货价 - ', desc: '以商品最后一次进货价来计算商品成本' },
  { value: 3, label: ' 固定成本价 - ', desc: '以商品档案里进货价来计算商品成本价' },
]

/**
 * Sets one value and saves its whole group; on failure the value returns to
 * what was stored and the error propagates.
 */
export async function changeSetting(
  groups: Record<string, AnyRecord>,
  group: string,
  key: string,
  value: unknown,
  save: (group: string, values: AnyRecord) => Promise<unknown>,
): Promise<void> {
  const previous = groups[group][key]
  groups[group][key] = value
  try {
    await save(group, { ...groups[group] })
  } catch (error) {
    groups[group][key] = previous
    throw error
  }
}
