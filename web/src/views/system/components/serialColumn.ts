import type { TableColumnData } from '@arco-design/web-vue'

/** The "序号" column: the row's place across pages. */
export function serialColumn(pagination: { pageNo: number; pageSize: number }): TableColumnData {
  return {
    title: '序号',
    width: 66,
    align: 'center',
    render: ({ rowIndex }) => rowIndex + 1 + (pagination.pageNo - 1) * pagination.pageSize,
  }
}
