import { describe, expect, it } from 'vitest'
import { ENABLE_STATUS, SALES_ORDERS_STATUS } from '@/api/enums/status'
import { cellStatus } from './cellStatus'

describe('state cell', () => {
  it.each([
    ['the default 正常', 1, undefined, { text: '正常', color: 'arcoblue', icon: 'check' }],
    ['the default 停用', 0, undefined, { text: '停用', color: 'gray', icon: 'info' }],
    ['a goods state', 0, ENABLE_STATUS, { text: '停用', color: 'arcoblue', icon: 'info' }],
    ['a document state shows its next step', 2, SALES_ORDERS_STATUS, { text: '待发货', color: 'orange', icon: 'clock' }],
    ['a state not listed', 7, ENABLE_STATUS, { text: '未知', color: undefined, icon: 'check-filled' }],
  ])('%s', (_case, status, options, shown) => {
    expect(cellStatus(status, options)).toEqual(shown)
  })
})
