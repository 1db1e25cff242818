import { computed, ref } from 'vue'
import type { AnyRecord } from '@/api/types'
import { rowsOf } from '@/hooks/cache/rules'
import { useListPage } from '@/hooks/useListPage'
import type { ListResult } from '@/http'

/** Nodes whose name holds `name`, with the ancestors that lead to them. */
export function filterByName(tree: AnyRecord[], name: string): AnyRecord[] {
  const wanted = name.trim()
  if (!wanted) return tree
  return tree.flatMap((node) => {
    const children = filterByName(node.children ?? [], wanted)
    if (String(node.name ?? '').includes(wanted)) return [node]
    return children.length ? [{ ...node, children }] : []
  })
}

export interface EntryScreenOptions {
  list: () => Promise<{ data?: ListResult<AnyRecord> | null }>
  remove: (id: string) => Promise<{ code?: unknown; success?: boolean }>
  /** Hands each load to the page cache, so pickers see changes at once. */
  handOver: (rows: AnyRecord[]) => void
}

/** The group and tag screens: load, filter by name on the client, delete after asking. */
export function useEntryScreen({ list, remove, handOver }: EntryScreenOptions) {
  const applied = ref('')
  const {
    query,
    resetQuery,
    loading,
    tableData,
    refresh,
    search: reload,
    handleDelete,
  } = useListPage({ name: '' }, async () => ({ data: rowsOf((await list()).data) }), {
    formatResult: (rows) => {
      handOver(rows)
      return rows
    },
  })
  const shown = computed(() => filterByName(tableData.value, applied.value))

  function search() {
    applied.value = query.name
    reload()
  }

  function reset() {
    resetQuery()
    search()
  }

  function confirmDelete(id: string) {
    return handleDelete(() => remove(id), { content: '您确定要删除该项吗?', successTip: '删除成功' })
  }

  return { loading, query, shown, refresh, search, reset, confirmDelete }
}
