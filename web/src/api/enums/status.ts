import type { ColorEntry, EnumEntry, StatusEntry } from './types'

const MADE: StatusEntry = { name: '已制单', next: '待审核', value: 0, color: 'arcoblue' }
const AWAIT_COMPLETE: StatusEntry = { name: '待完成', next: '待完成', value: 3, color: 'purple' }
const DONE: StatusEntry = { name: '已完成', next: '已完成', value: 9, color: 'green' }

export const SALES_ORDERS_STATUS: readonly StatusEntry[] = [
  MADE,
  { name: '已审核', next: '待出库', value: 1, color: 'arcoblue' },
  { name: '已出库', next: '待发货', value: 2, color: 'orange' },
  { name: '已发货', next: '待完成', value: 3, color: 'purple' },
  { name: '已签收', next: '已签收', value: 4, color: 'cyan' },
  DONE,
]

/** Returns and purchase orders: approved, stocked in or out, then completed. */
function returnLikeStatus(stockStep: '待入库' | '待出库', stocked: '已入库' | '已出库'): readonly StatusEntry[] {
  return [
    MADE,
    { name: '已审核', next: stockStep, value: 1, color: 'arcoblue' },
    { name: stocked, next: '待完成', value: 2, color: 'orange' },
    AWAIT_COMPLETE,
    DONE,
  ]
}

export const SALES_REFUND_STATUS = returnLikeStatus('待入库', '已入库')
export const PURCHASE_ORDERS_STATUS = returnLikeStatus('待入库', '已入库')
export const PURCHASE_REFUND_STATUS = returnLikeStatus('待出库', '已出库')

export const TRANSFER_ORDERS_STATUS: readonly StatusEntry[] = [
  MADE,
  { name: '已审核', next: '待执行', value: 1, color: 'arcoblue' },
  { name: '待执行', next: '待完成', value: 2, color: 'orange' },
  { name: '已完成', value: 9, color: 'green' },
]

export const INVETAK_ORDERS_STATUS: readonly StatusEntry[] = [
  MADE,
  { name: '已审核', next: '待执行', value: 1, color: 'orange' },
  { name: '已执行', next: '待完成', value: 2, color: 'orange' },
  { name: '已完成', value: 9, color: 'green' },
]

export const DELIVER_ORDERS_STATUS: readonly StatusEntry[] = [
  MADE,
  { name: '待发货', value: 1, color: 'orange' },
  { name: '已发货', value: 2, color: 'green' },
  { name: '已完成', value: 9, color: 'green' },
]

/** States of three-state documents: stock and settlement documents. */
export const AUDIT_STATUS: readonly ColorEntry[] = [
  { name: '待审核', value: 0, color: 'arcoblue' },
  { name: '已审核', value: 1, color: 'green' },
  { name: '已完成', value: 9, color: 'green' },
]

export const SETTLE_STATUS: readonly EnumEntry[] = [
  { name: '未结算', value: 0 },
  { name: '部份结算', value: 1 },
  { name: '已结清', value: 9 },
]

export const ENABLE_STATUS: readonly ColorEntry[] = [
  { name: '启用', value: 1, color: 'green' },
  { name: '停用', value: 0, color: 'arcoblue' },
]

/** The generic state cell and the dictionary "status". */
export const DEFAULT_STATUS: readonly EnumEntry[] = [
  { name: '正常', value: 1 },
  { name: '停用', value: 0 },
]

export const BATCH_STATUS: readonly ColorEntry[] = [
  { name: '正常', value: 1, color: 'arcoblue' },
  { name: '已过期', value: 2, color: 'red' },
  { name: '已作废', value: 3, color: 'gray' },
]

export const BATCH_TYPES: readonly EnumEntry<string>[] = [
  { name: '正常批次', value: 'normal' },
  { name: '失效批次', value: 'expire' },
]

export const SERIAL_STATUS: readonly ColorEntry[] = [
  { name: '在库中', value: 1, color: 'arcoblue' },
  { name: '已出库', value: 2, color: 'gray' },
  { name: '退货', value: 3, color: 'orange' },
  { name: '报废', value: 4, color: 'red' },
]
