import type { TreeNode } from '@/utils/tree'

/** Copies of the nodes whose name holds the text, with their ancestors; a match keeps its whole sub-tree. */
export function filterTreeByName<T extends TreeNode>(tree: readonly T[], text: string): T[] {
  const needle = text.trim()
  if (!needle) return [...tree]
  return tree.flatMap((node) => {
    if (String(node.name ?? '').includes(needle)) return [node]
    const children = filterTreeByName((node.children ?? []) as T[], needle)
    return children.length ? [{ ...node, children }] : []
  })
}
