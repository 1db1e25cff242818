import { describe, expect, it } from 'vitest'
import {
  amountFromRows,
  appendRows,
  chargeoffBody,
  checkChargeoffOrders,
  checkRows,
  commitRowAmount,
  leaveAmount,
  leaveDiscount,
  prependSettleMoney,
  proposeChargeoff,
  ROW_MESSAGES,
  settleBody,
  settleRowOf,
  spreadAmount,
  type SettleRow,
} from './settleRows'

const TEXTS = { itemsBelow: 'below', itemsAbove: 'above' }

/** Rows over documents open for the given cents. */
const rowsOpen = (...cents: number[]): SettleRow[] =>
  cents.map((open, i) =>
    settleRowOf({ _id: `d${i}`, orders_no: `N${i}`, unsettle_money: open, orders_total_money: open }, 'sales'),
  )

describe('a picked document as a row', () => {
  it('settles its whole open amount and sums what was settled before', () => {
    const row = settleRowOf(
      {
        _id: 'a',
        total_goods_count: 3,
        unsettle_money: 7000,
        settle_money: 2000,
        settle_discount_money: 500,
        settle_chargeoff_money: 500,
        settle_state: 1,
      },
      'sales',
    )
    expect(row).toMatchObject({
      orders_id: 'a',
      orders_goods_cnt: 3,
      settle_money: 7000,
      inputValue: 70,
      settled_money: 3000,
      settled_state: 1,
    })
  })

  it('puts rows of negative open amount first, each group in order', () => {
    const rows = appendRows(
      rowsOpen(100, -50),
      rowsOpen(200, -10).map((r) => ({ ...r, orders_id: r.orders_id + 'x' })),
    )
    expect(rows.map((r) => r.unsettle_money)).toEqual([-50, -10, 100, 200])
  })
})

describe('amounts against the rows', () => {
  it.each([
    // typed amount on one row open 100.00: discount, correction, warning
    ['80 leaves a discount of 20', 80, { actual: 80, discount: 20 }],
    ['30 leaves 70 and warns', 30, { actual: 30, discount: 70, notice: 'discountAbove' }],
    ['120 is cut to the rows', 120, { actual: 100, discount: 0, notice: 'amountAbove' }],
  ])('amount %s', (_name, typed, expected) => {
    expect(leaveAmount(rowsOpen(10000), typed, 0)).toEqual(expected)
  })

  it.each([
    ['a discount below the sum sets the amount', 20, { actual: 80, discount: 20 }],
    ['a discount at or above the sum takes it all and warns', 150, { actual: 0, discount: 100, notice: 'discountAbove' }],
  ])('discount: %s', (_name, typed, expected) => {
    expect(leaveDiscount(rowsOpen(10000), 0, typed)).toEqual(expected)
  })

  it('changes nothing without rows', () => {
    expect(leaveAmount([], 5, 1)).toEqual({ actual: 5, discount: 1 })
    expect(leaveDiscount([], 5, 1)).toEqual({ actual: 5, discount: 1 })
  })

  it('follows the rows exactly in tenths of a fen', () => {
    const rows = rowsOpen(1000.3, 100.1)
    expect(amountFromRows(rows, 0)).toBe(11.004)
    expect(amountFromRows(rows, 1.001)).toBe(10.003)
  })

  it.each([
    ['80 over 60 and 40', 80, [60, 20], undefined],
    ['50 over 60 and 40 marks the second', 50, [50, 0], ROW_MESSAGES.zero],
  ])('清除优惠: %s', (_name, amount, shown, message) => {
    const rows = rowsOpen(6000, 4000)
    spreadAmount(rows, amount)
    expect(rows.map((r) => r.inputValue)).toEqual(shown)
    expect(checkRows(rows)).toBe(message)
    expect(rows.map((r) => r.error)).toEqual(shown.map((v) => v === 0))
  })
})

describe('committing a row amount', () => {
  it.each([
    ['within the open amount', 10000, 55.5, 55.5, false],
    ['above the open amount', 10000, 150, 100, true],
    ['below zero', 10000, -5, 0, false],
    ['on a negative open amount: the whole of it', -3000, 10, -30, true],
  ])('%s', (_name, open, typed, shown, clamped) => {
    const [row] = rowsOpen(open)
    expect(commitRowAmount(row, typed)).toBe(clamped)
    expect(row.inputValue).toBe(shown)
  })
})

describe('the rows on save', () => {
  it.each([
    ['none', [], ROW_MESSAGES.empty],
    ['a negative sum', [-5000, 1000], ROW_MESSAGES.negative],
    ['all settling', [5000, -1000], undefined],
  ])('%s', (_name, opens, message) => {
    expect(checkRows(rowsOpen(...opens))).toBe(message)
  })
})

describe('the body of a receipt or payment', () => {
  it.each([
    ['100 = 80 + 20 passes', [10000], 80, 20, { ok: true }],
    ['10.003 + 1.001 against 11.004 passes', [1000.3, 100.1], 11.004, 0, { ok: true }],
    ['items below amount + discount', [10000], 90, 20, { ok: false, message: 'below' }],
    ['items above amount + discount', [10000], 70, 20, { ok: false, message: 'above' }],
    ['a negative discount', [10000], 110, -10, { ok: false, message: ROW_MESSAGES.negativeDiscount }],
    ['no items', [], 0, 0, { ok: false, message: ROW_MESSAGES.noItems }],
  ])('%s', (_name, opens, actual, discount, expected) => {
    expect(settleBody(rowsOpen(...opens), { actual, discount }, false, TEXTS)).toMatchObject(expected)
  })

  it('sends the nine item fields in cents, one decimal of a fen kept', () => {
    const answer = settleBody(rowsOpen(1000.3, 100.1), { actual: 11.004, discount: 0 }, false, TEXTS)
    expect(answer.ok && answer.value).toEqual({
      actual_money: 1100.4,
      discount_money: 0,
      orders_list: [
        {
          orders_id: 'd0',
          orders_no: 'N0',
          orders_date: undefined,
          orders_type: 'sales',
          orders_goods_cnt: 0,
          orders_total_money: 1000.3,
          unsettle_money: 1000.3,
          settle_money: 1000.3,
          remark: '',
        },
        {
          orders_id: 'd1',
          orders_no: 'N1',
          orders_date: undefined,
          orders_type: 'sales',
          orders_goods_cnt: 0,
          orders_total_money: 100.1,
          unsettle_money: 100.1,
          settle_money: 100.1,
          remark: '',
        },
      ],
    })
  })

  it('drops items and discount of a prepayment', () => {
    expect(settleBody(rowsOpen(10000), { actual: 500, discount: 5 }, true, TEXTS)).toEqual({
      ok: true,
      value: { orders_list: [], actual_money: 50000, discount_money: 0 },
    })
  })
})

describe('charge-offs', () => {
  it.each([
    ['a return of 30 against an order of 100', [3000], [10000], 30, [30], [30]],
    ['returns of 60 against orders of 50, 30 and 20', [6000], [5000, 3000, 2000], 60, [60], [50, 10, 0]],
    ['orders only', [], [10000], 0, [], [100]],
  ])('proposes %s', (_name, refundOpens, orderOpens, offset, refundShown, orderShown) => {
    const refunds = rowsOpen(...refundOpens)
    const orders = rowsOpen(...orderOpens)
    expect(proposeChargeoff(refunds, orders)).toBe(offset)
    expect(refunds.map((r) => r.inputValue)).toEqual(refundShown)
    expect(orders.map((r) => r.inputValue)).toEqual(orderShown)
    expect(orders.map((r) => r.error)).toEqual(orderShown.map((v) => v === 0))
  })

  it('stops the order side with no rows or rows at 0', () => {
    expect(checkChargeoffOrders([])).toBe(ROW_MESSAGES.noItems)
    const orders = rowsOpen(5000, 3000, 2000)
    prependSettleMoney(orders, 60)
    expect(checkChargeoffOrders(orders)).toBe(ROW_MESSAGES.zero)
  })

  it.each([
    ['balanced sides', [3000], [10000], 30, true],
    ['orders only at 0', [], [10000], 0, false],
    ['a side edited after the proposal', [3000], [10000], 30, false, 20],
  ])('saves %s only when both sides equal the amount', (_name, refundOpens, orderOpens, actual, ok, editOrderTo?: number) => {
    const refunds = rowsOpen(...refundOpens)
    const orders = rowsOpen(...orderOpens)
    proposeChargeoff(refunds, orders)
    if (editOrderTo !== undefined) commitRowAmount(orders[0], editOrderTo)
    const answer = chargeoffBody(refunds, orders, actual)
    expect(answer.ok).toBe(ok)
    if (!answer.ok) expect(answer.message).toBe(ROW_MESSAGES.chargeoffUnbalanced)
    else expect(answer.value.orders_list.map((i) => i.settle_money)).toEqual([3000, 3000])
  })
})
