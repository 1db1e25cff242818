import type { Ref } from 'vue'
import { Message } from '@arco-design/web-vue'
import { useResetReactive } from './useResetReactive'
import { useTable, type DeleteOptions, type ListAnswer, type PageArgs, type UseTableOptions } from './useTable'

type Row = Record<string, any>
type Removal = Promise<{ code?: unknown; success?: boolean }>
type Key = string | number

/**
 * What the list shell binds of a screen's state: the rows and their paging,
 * the toolbar's search and reset, the table's refresh and the checked rows.
 * `useListPage` answers one; a screen that narrows its rows itself hands its own.
 */
export interface ListPageBinding {
  tableData: Readonly<Ref<Row[]>>
  loading: Readonly<Ref<boolean>>
  pagination: ReturnType<typeof useTable>['pagination'] | false
  search: () => void
  reset: () => void
  refresh?: () => unknown
  selectedKeys?: Readonly<Ref<Key[]>>
  select?: (keys: Key[]) => void
  selectAll?: (checked: boolean) => void
}

/**
 * A list screen's state: its filters (`query`, sent with each page), the table
 * of `useTable`, a reset that puts the filters back and searches (`resetQuery`
 * only puts them back), and the removal of the checked rows.
 */
export function useListPage<Q extends object, T extends Row = Row>(
  initialQuery: Q,
  list: (page: PageArgs, query: Q) => Promise<ListAnswer<T>>,
  options: UseTableOptions<T> = {},
) {
  const [query, resetQuery] = useResetReactive(initialQuery)
  const table = useTable<T>((page) => list(page, query), options)

  function reset() {
    resetQuery()
    table.search()
  }

  /** Asks before removing the checked rows; none checked: warns with `noneChecked`. */
  function removeChecked(noneChecked: string, remove: (ids: string[]) => Removal, opts: DeleteOptions = {}): Promise<boolean> {
    if (!table.selectedKeys.value.length) {
      Message.warning(noneChecked)
      return Promise.resolve(false)
    }
    return table.handleDelete(() => remove(table.selectedKeys.value.map(String)), opts)
  }

  return { ...table, query, resetQuery, reset, removeChecked }
}
