import { describe, expect, it } from 'vitest'
import { getTypeField, getTypeName } from '@/utils/lookup'
import {
  INVETAK_ORDERS_STATUS,
  ORDERS_TYPES,
  PAY_METHODS,
  SALES_ORDERS_STATUS,
  SETTLE_ORDERS_TYPES,
  STOCK_ORDERS_TYPES,
  TRANSFER_ORDERS_STATUS,
} from '.'

describe('enumeration lookups', () => {
  it('gives a sales order state its name and the label of its next step', () => {
    expect(getTypeName(SALES_ORDERS_STATUS, 3)).toBe('已发货')
    expect(getTypeField(SALES_ORDERS_STATUS, 3, 'value', 'next')).toBe('待完成')
    expect(getTypeName(SALES_ORDERS_STATUS, 5)).toBe('')
  })

  it('shows transfers and counts in state 1 as waiting to execute', () => {
    expect(getTypeField(TRANSFER_ORDERS_STATUS, 1, 'value', 'next')).toBe('待执行')
    expect(getTypeField(INVETAK_ORDERS_STATUS, 1, 'value', 'next')).toBe('待执行')
  })

  it('keeps the values that records store', () => {
    expect(getTypeName(PAY_METHODS, '12')).toBe('现金余额')
    expect(getTypeName(PAY_METHODS, 12)).toBe('')
    expect(getTypeName(SETTLE_ORDERS_TYPES, 60)).toBe('余额调整')
    expect(getTypeField(ORDERS_TYPES, 'finTransfer', 'value', 'detailUrl')).toBe('/finance/transfer/detail')
    expect(STOCK_ORDERS_TYPES.map((t) => t.value)).toEqual([0, 2, 3, 4, 1, 9, -1, -2, -3, -4, -5, -9])
  })
})
