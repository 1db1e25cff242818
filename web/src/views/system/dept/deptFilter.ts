import type { TreeNode } from '@/utils/tree'
import { filterTreeByName } from '@/components/CategoryTreePanel/filterByName'

export interface DeptFilter {
  name: string
  state?: number
}

function filterByState<T extends TreeNode>(tree: readonly T[], state: number): T[] {
  return tree.flatMap((node) => {
    const children = filterByState((node.children ?? []) as T[], state)
    if (node.state === state) return [{ ...node, children }]
    return children.length ? [{ ...node, children }] : []
  })
}

/** The loaded tree narrowed by name and state; a match keeps its ancestors so it stays in place. */
export function filterDeptTree<T extends TreeNode>(tree: readonly T[], filter: DeptFilter): T[] {
  const named = filterTreeByName(tree, filter.name)
  return filter.state === undefined ? named : filterByState(named, filter.state)
}

/** Every id in the tree, for expanding all rows. */
export function treeIds(tree: readonly TreeNode[]): string[] {
  return tree.flatMap((node) => [...(node._id ? [String(node._id)] : []), ...treeIds(node.children ?? [])])
}
