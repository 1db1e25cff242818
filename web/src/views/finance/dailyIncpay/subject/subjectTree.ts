import type { AnyRecord } from '@/api/types'

/** The subjects whose name holds the keyword, with the parents that lead to them; no keyword keeps all. */
export function filterByName(tree: readonly AnyRecord[], keyword: string): AnyRecord[] {
  if (!keyword) return [...tree]
  return tree.flatMap((node) => {
    const children = filterByName(node.children ?? [], keyword)
    if (String(node.name ?? '').includes(keyword)) return [node]
    return children.length ? [{ ...node, children }] : []
  })
}
