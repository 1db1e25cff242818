import { subjectApi } from '@/api/finance/subject'
import type { AnyRecord } from '@/api/types'
import { deepClone } from '@/utils/tree'
import type { CacheOptions } from './load'
import { isEnabled, rowsOf } from './rules'
import { createSharedList } from './sharedList'

export const SUBJECT_TYPE = 'incomepay'

/** Below the top level only enabled subjects stay; top-level subjects stay whatever their state. */
function usableBelowTop(tree: AnyRecord[]): AnyRecord[] {
  const prune = (nodes: AnyRecord[]): AnyRecord[] =>
    nodes.filter(isEnabled).map((node) => (node.children ? { ...node, children: prune(node.children) } : node))
  return deepClone(tree).map((node) => (node.children ? { ...node, children: prune(node.children) } : node))
}

const useSubjectTree = createSharedList<AnyRecord>(
  async () => rowsOf((await subjectApi.listSubject({ type: SUBJECT_TYPE, tree: true })).data),
  usableBelowTop,
)

/** The codes of every subject in a tree, at every level. */
export function subjectCodes(tree: readonly AnyRecord[]): string[] {
  return tree.flatMap((node) => [String(node.code), ...subjectCodes(node.children ?? [])])
}

/** A subject found by id at any depth. */
export function findSubject(tree: readonly AnyRecord[], id: unknown): AnyRecord | undefined {
  for (const node of tree) {
    if (node._id === id) return node
    const found = findSubject(node.children ?? [], id)
    if (found) return found
  }
  return undefined
}

/** The income and expense subjects shared by the whole client. */
export function useAccSubject(options: CacheOptions = {}) {
  const { loading, list, reload, load, set, clear } = useSubjectTree(options)
  return {
    loading,
    subjectList: list,
    loadSubject: reload,
    ensureSubject: () => load(),
    setSubjectList: set,
    getSubjectCodes: () => subjectCodes(list.value),
    clear,
  }
}
