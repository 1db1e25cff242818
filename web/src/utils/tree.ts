export function deepClone<T>(value: T): T {
  if (value === null || typeof value !== 'object') return value
  const copy: any = Array.isArray(value) ? [] : {}
  for (const key in value) copy[key] = deepClone(value[key])
  return copy
}

/** Every combination taking one element from each list; earlier lists vary slowest. */
export function cartesianProduct<T>(lists: readonly (readonly T[])[]): T[][] {
  return lists.reduce<T[][]>((combos, list) => combos.flatMap((combo) => list.map((item) => [...combo, item])), [[]])
}

export interface TreeNode {
  children?: TreeNode[]
  [key: string]: any
}

/** Keeps the nodes that pass, level by level; a failing node takes its sub-tree with it. Children are replaced in place. */
export function filterNodeTree<T extends TreeNode>(tree: T[], predicate: (node: T) => boolean): T[] {
  const kept = tree.filter(predicate)
  for (const node of kept) {
    if (Array.isArray(node.children)) node.children = filterNodeTree(node.children as T[], predicate)
  }
  return kept
}

/** Copies of the nodes where an empty `children` list is dropped, so cascaders treat such nodes as leaves to choose. */
export function withLeaves<T extends TreeNode>(nodes: T[]): T[] {
  return nodes.map(({ children, ...node }) =>
    children?.length ? ({ ...node, children: withLeaves(children) } as unknown as T) : (node as T),
  )
}

/** The `_id` of every node, parents before their children: what opens a whole tree. */
export function treeKeys(nodes: readonly TreeNode[]): string[] {
  return nodes.flatMap((node) => [String(node._id), ...treeKeys(node.children ?? [])])
}
