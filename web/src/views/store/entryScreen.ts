import { computed, ref, type Ref } from 'vue'
import { Message, Modal } from '@arco-design/web-vue'
import type { AnyRecord } from '@/api/types'
import { rowsOf } from '@/hooks/cache/rules'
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
  remove: (id: string) => Promise<unknown>
  /** Hands each load to the page cache, so pickers see changes at once. */
  handOver: (rows: AnyRecord[]) => void
}

/** The group and tag screens: load, filter by name on the client, delete after asking. */
export function useEntryScreen({ list, remove, handOver }: EntryScreenOptions) {
  const loading = ref(false)
  const rows = ref([]) as Ref<AnyRecord[]>
  const name = ref('')
  const applied = ref('')
  const shown = computed(() => filterByName(rows.value, applied.value))

  async function reload() {
    loading.value = true
    try {
      rows.value = rowsOf((await list()).data)
      handOver(rows.value)
    } catch {
      // The request layer has shown why; the table keeps its rows.
    } finally {
      loading.value = false
    }
  }

  function search() {
    applied.value = name.value
    return reload()
  }

  function reset() {
    name.value = ''
    return search()
  }

  function confirmDelete(id: string) {
    Modal.warning({
      title: '操作提示',
      content: '您确定要删除该项吗?',
      hideCancel: false,
      maskClosable: false,
      onBeforeOk: async () => {
        try {
          await remove(id)
        } catch {
          return false
        }
        Message.success('删除成功')
        await reload()
        return true
      },
    })
  }

  return { loading, rows, shown, name, reload, search, reset, confirmDelete }
}
