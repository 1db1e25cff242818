import { describe, expect, it } from 'vitest'
import type { TradeOrders } from '@/api/trade'
import { ME, viewer } from '@/test/viewer'
import { KIND_RULES, undoStep, visibilityRules, type ActionName, type TradeKind, type Viewer } from './actionRules'

const doc = (fields: Partial<TradeOrders> = {}): TradeOrders =>
  ({ _id: 'o1', create_uid: 'u-other', orders_goods: [], ...fields }) as TradeOrders

function shown(kind: TradeKind, document: TradeOrders, who: Viewer): ActionName[] {
  const rules = visibilityRules(KIND_RULES[kind])
  return (Object.keys(rules) as ActionName[]).filter((name) => rules[name](document, who))
}

describe('sales order actions', () => {
  it.each([
    { what: 'a draft to an approver', d: doc(), who: viewer(['sales-orders-approve']), see: ['edit', 'approve'] },
    { what: 'a draft to a voider', d: doc(), who: viewer(['sales-orders-delete']), see: ['delete'] },
    { what: 'a draft to its creator', d: doc({ create_uid: ME }), who: viewer([]), see: ['edit', 'delete'] },
    {
      what: 'an unset state counts as a draft',
      d: doc({ state: undefined, create_uid: ME }),
      who: viewer([]),
      see: ['edit', 'delete'],
    },
    {
      what: 'a draft to an administrator',
      d: doc(),
      who: viewer([], true),
      see: ['edit', 'copy', 'delete', 'approve', 'share', 'print'],
    },
    {
      what: 'state 1 to an administrator',
      d: doc({ state: 1, settle_state: 0 }),
      who: viewer([], true),
      see: ['edit', 'copy', 'refund', 'delete', 'applyStock', 'settle', 'share', 'print'],
    },
    { what: 'state 2 to a member with the undo code alone', d: doc({ state: 2 }), who: viewer(['sales-orders-cancel']), see: [] },
    {
      what: 'state 2 with both undo codes',
      d: doc({ state: 2 }),
      who: viewer(['sales-orders-cancel', 'stock-into', 'sales-orders-deliver']),
      see: ['cancel', 'deliver', 'toDeliver'],
    },
    {
      what: 'state 3 offers complete and undo, not deliver',
      d: doc({ state: 3 }),
      who: viewer(['sales-orders-cancel', 'sales-orders-complete', 'sales-orders-deliver']),
      see: ['cancel', 'complete', 'toDeliver'],
    },
    { what: 'state 9 undo to a member', d: doc({ state: 9 }), who: viewer(['sales-orders-cancel', 'stock-into']), see: [] },
    {
      what: 'state 9 to an administrator',
      d: doc({ state: 9, settle_state: 0 }),
      who: viewer([], true),
      see: ['copy', 'refund', 'delete', 'cancel', 'settle', 'share', 'print'],
    },
    {
      what: 'a fully settled order hides settle',
      d: doc({ state: 2, settle_state: 9 }),
      who: viewer(['receipt-orders-create']),
      see: [],
    },
    {
      what: 'linked returns still show settle',
      d: doc({ state: 1, refund_orders_ids: ['r1'] }),
      who: viewer(['receipt-orders-create']),
      see: ['settle'],
    },
  ])('$what', ({ d, who, see }) => {
    expect(shown('sales', d, who)).toEqual(see)
  })
})

describe('the other kinds', () => {
  it.each([
    {
      kind: 'purchase' as const,
      d: doc({ state: 1 }),
      who: viewer(['purchase-orders-intostock', 'payment-orders-create', 'purchase-orders-create']),
      see: ['copy', 'refund', 'applyStock', 'settle'],
    },
    {
      kind: 'purchase' as const,
      d: doc({ state: 3 }),
      who: viewer(['purchase-orders-cancel', 'purchase-orders-complete']),
      see: ['cancel', 'complete'],
    },
    {
      kind: 'sales-refund' as const,
      d: doc({ state: 1 }),
      who: viewer(['sales-refund-intostock', 'payment-orders-create', 'sales-refund-create']),
      see: ['copy', 'applyStock', 'settle'],
    },
    {
      kind: 'sales-refund' as const,
      d: doc({ state: 3 }),
      who: viewer(['sales-refund-cancel', 'sales-refund-complete', 'stock-into']),
      see: ['complete'],
    },
    {
      kind: 'sales-refund' as const,
      d: doc({ state: 0 }),
      who: viewer([], true),
      see: ['edit', 'copy', 'delete', 'approve'],
    },
    {
      kind: 'purchase-refund' as const,
      d: doc({ state: 2 }),
      who: viewer(['purchase-refund-cancel', 'stock-into', 'purchase-refund-print', 'receipt-orders-create']),
      see: ['cancel', 'settle', 'print', 'supplement'],
    },
    { kind: 'purchase-refund' as const, d: doc({ state: 1 }), who: viewer(['stock-out']), see: ['applyStock'] },
  ])('$kind in state $d.state', ({ kind, d, who, see }) => {
    expect(shown(kind, d, who)).toEqual(see)
  })
})

describe('undo wording', () => {
  it.each([
    ['sales', 2, '撤销出库'],
    ['sales', 3, '撤销发货'],
    ['sales', 4, '撤销发货'],
    ['sales', 9, '撤销完成'],
    ['purchase', 2, '撤销入库'],
    ['purchase', 3, '执行撤销'],
    ['purchase', 9, '撤销完成'],
    ['sales-refund', 2, '撤销入库'],
    ['sales-refund', 9, '撤销完成'],
    ['purchase-refund', 2, '撤销出库'],
    ['purchase-refund', 3, '执行撤销'],
  ] as const)('%s in state %i: %s', (kind, state, step) => {
    expect(undoStep(KIND_RULES[kind], doc({ state }))).toBe(step)
  })
})
