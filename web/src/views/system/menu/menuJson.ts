import type { MenuItem } from '@/api/system/menu'

/** The loaded list as the "数据结构" dialog shows it: JSON indented by tabs. */
export function menuJson(items: MenuItem[]): string {
  return JSON.stringify(items, null, '\t')
}

/** The ids of every item that has sub-items, for expanding the whole tree. */
export function expandableIds(items: MenuItem[]): string[] {
  return items.flatMap((item) => (item.children?.length ? [item.id, ...expandableIds(item.children)] : []))
}
