import type { ListResult } from '@/http'
import { filterNodeTree, type TreeNode } from '@/utils/tree'

export interface StatefulEntry {
  _id?: string
  state?: number
  [field: string]: any
}

/** The rows of a list answer, whether a bare list or one page with its total. */
export function rowsOf<T>(data: ListResult<T> | null | undefined): T[] {
  if (Array.isArray(data)) return data
  return data?.data ?? []
}

export const isEnabled = (entry: StatefulEntry): boolean => entry.state === 1

/** Pickers offer only usable entries. */
export function enabledOnly<T extends StatefulEntry>(list: T[]): T[] {
  return list.filter(isEnabled)
}

/** The top level stays whatever its state; below it only enabled nodes (and their sub-trees) remain. */
export function enabledBelowTop<T extends TreeNode & StatefulEntry>(tree: T[]): T[] {
  for (const node of tree) {
    if (Array.isArray(node.children)) node.children = filterNodeTree(node.children as T[], isEnabled)
  }
  return tree
}

/** Every node of the tree gains `value` = its `_id`, as selects expect. */
export function withTreeValues<T extends TreeNode & StatefulEntry>(tree: T[]): T[] {
  for (const node of tree) {
    Object.assign(node, { value: node._id })
    if (Array.isArray(node.children)) withTreeValues(node.children as T[])
  }
  return tree
}
