import { CELL_STATUS_DEFAULT } from '@/components/GiCellStatus/cellStatus'

/** The generic states, and the lock a count sets: the generic cell would read it "未知". */
export const WAREHOUSE_STATUS = [...CELL_STATUS_DEFAULT, { name: '已锁定', value: 2, color: 'orangered' as const }]
