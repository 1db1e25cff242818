import type { TableColumnData } from '@arco-design/web-vue'
import type { AnyRecord } from '@/api/types'
import { formatDate } from '@/utils/date'

/** "创建时间" as date and time on one line; `shown` leaves the cell empty for rows that have none (presets). */
export const createTimeColumn = (shown: (record: AnyRecord) => boolean = () => true): TableColumnData => ({
  title: '创建时间',
  dataIndex: 'create_time',
  width: 180,
  bodyCellStyle: { whiteSpace: 'nowrap' },
  render: ({ record }) => (shown(record) ? formatDate(record.create_time) : ''),
})
