import { computed, reactive, ref, type Ref } from 'vue'
import { Message, Modal } from '@arco-design/web-vue'
import { useBreakpoint } from './useBreakpoint'

export interface PageArgs {
  pageNo: number
  pageSize: number
}

/** A list answer: the rows themselves, or a page of them with the total. */
export interface ListAnswer<T> {
  data?: T[] | { data?: T[]; total?: number }
}

export interface UseTableOptions<T> {
  formatResult?: (rows: T[]) => T[]
  onSuccess?: () => void
  immediate?: boolean
  rowKey?: string
}

export interface DeleteOptions {
  successTip?: string
  showModal?: boolean
  title?: string
  content?: string
}

type Row = Record<string, any>

// The request layer has already shown the failure.
const ignore = () => undefined

export function useTable<T extends Row = Row>(api: (page: PageArgs) => Promise<ListAnswer<T>>, options: UseTableOptions<T> = {}) {
  const { formatResult, onSuccess, immediate = true, rowKey = '_id' } = options
  const { breakpoint } = useBreakpoint()

  const loading = ref(false)
  const tableData = ref([]) as Ref<T[]>
  const selectedKeys = ref<(string | number)[]>([])

  const pagination = reactive({
    pageNo: 1,
    pageSize: 10,
    total: 0,
    // The table's pager reads the page as `current`.
    current: computed((): number => pagination.pageNo),
    showPageSize: true,
    showTotal: computed(() => breakpoint.value !== 'xs'),
    simple: computed(() => breakpoint.value === 'xs'),
    onChange(page: number) {
      pagination.pageNo = page
      getTableData().catch(ignore)
    },
    onPageSizeChange(size: number) {
      pagination.pageNo = 1
      pagination.pageSize = size
      getTableData().catch(ignore)
    },
  })

  async function getTableData() {
    loading.value = true
    try {
      const res = await api({ pageNo: pagination.pageNo, pageSize: pagination.pageSize })
      const data = res.data
      const rows = Array.isArray(data) ? data : (data?.data ?? [])
      tableData.value = formatResult ? formatResult(rows) : rows
      if (Array.isArray(data)) {
        pagination.total = rows.length
      } else if ((data?.total ?? 0) > 0 && rows.length > 0) {
        // An empty page keeps the previous total.
        pagination.total = data!.total!
      }
      onSuccess?.()
    } finally {
      loading.value = false
    }
  }

  function search() {
    selectedKeys.value = []
    pagination.onChange(1)
  }

  function refresh() {
    return getTableData()
  }

  function select(keys: (string | number)[]) {
    selectedKeys.value = keys
  }

  function selectAll(checked: boolean) {
    selectedKeys.value = checked ? tableData.value.filter((row) => !row.disabled).map((row) => row[rowKey]) : []
  }

  const fixed = computed(() => (breakpoint.value === 'xs' || breakpoint.value === 'sm' ? undefined : ('right' as const)))

  async function runDelete(
    deleteCall: () => Promise<{ code?: unknown; success?: boolean }>,
    counted: number,
    fromDialog: boolean,
    successTip?: string,
  ): Promise<boolean> {
    try {
      const res = await deleteCall()
      if (res.code && res.success !== true) return false
      Message.success(successTip || '删除成功！')
      const lastPage = Math.ceil((pagination.total - counted) / pagination.pageSize)
      if (pagination.pageNo > lastPage) pagination.pageNo = lastPage > 0 ? lastPage : 1
      if (fromDialog) selectedKeys.value = []
      await getTableData()
      return true
    } catch {
      return false
    }
  }

  function handleDelete(
    deleteCall: () => Promise<{ code?: unknown; success?: boolean }>,
    opts: DeleteOptions = {},
  ): Promise<boolean> {
    if (opts.showModal === false) return runDelete(deleteCall, 1, false, opts.successTip)
    return new Promise((resolve) => {
      Modal.warning({
        title: opts.title || '操作提示',
        content: opts.content || '是否确认删除？',
        hideCancel: false,
        maskClosable: false,
        // A failed deletion keeps the dialog open.
        onBeforeOk: async () => {
          const ok = await runDelete(deleteCall, selectedKeys.value.length, true, opts.successTip)
          if (ok) resolve(true)
          return ok
        },
        onCancel: () => resolve(false),
      })
    })
  }

  function clear() {
    selectedKeys.value = []
    tableData.value = []
    pagination.pageNo = 0
  }

  if (immediate) getTableData().catch(ignore)

  return {
    loading,
    tableData,
    getTableData,
    search,
    pagination,
    selectedKeys,
    select,
    selectAll,
    handleDelete,
    refresh,
    fixed,
    clear,
  }
}
