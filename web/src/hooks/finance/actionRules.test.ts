import { describe, expect, it } from 'vitest'
import type { AnyRecord } from '@/api/types'
import { FINANCE_RULES, financeVisibility, type FinanceAction, type FinanceKind, type Viewer } from './actionRules'

const ME = 'u-me'

/** A member holding `codes`; `admin` holds every code. */
function viewer(codes: string[], admin = false): Viewer {
  return {
    hasPermission: (wanted) => admin || [wanted].flat().some((code) => codes.includes(code)),
    isAdmin: () => admin,
    isSelfOrAdmin: (uid) => !!uid && (admin || uid === ME),
  }
}

const doc = (fields: AnyRecord = {}): AnyRecord => ({ _id: 'r1', create_uid: 'u-other', state: 0, settle_type: 10, ...fields })

function shown(kind: FinanceKind, record: AnyRecord, who: Viewer): FinanceAction[] {
  const rules = financeVisibility(FINANCE_RULES[kind])
  return (Object.keys(rules) as FinanceAction[]).filter((name) => rules[name](record, who))
}

describe('receipt and payment actions', () => {
  it.each([
    { kind: 'receipt', what: 'a draft to an approver', d: doc(), who: viewer(['receipt-orders-approve']), see: ['approve'] },
    {
      kind: 'receipt',
      what: 'a draft to "approve-orders-all"',
      d: doc(),
      who: viewer(['approve-orders-all']),
      see: ['approve', 'delete'],
    },
    { kind: 'receipt', what: 'its own draft to its creator', d: doc({ create_uid: ME }), who: viewer([]), see: ['delete'] },
    {
      kind: 'receipt',
      what: 'its own approved receipt to its creator',
      d: doc({ create_uid: ME, state: 1 }),
      who: viewer([]),
      see: [],
    },
    {
      kind: 'receipt',
      what: 'an approved receipt to a voider',
      d: doc({ state: 1 }),
      who: viewer(['receipt-orders-delete']),
      see: ['delete'],
    },
    {
      kind: 'receipt',
      what: 'a completed receipt to a voider',
      d: doc({ state: 9 }),
      who: viewer(['receipt-orders-delete']),
      see: [],
    },
    {
      kind: 'receipt',
      what: 'a completed receipt to an administrator',
      d: doc({ state: 9 }),
      who: viewer([], true),
      see: ['delete'],
    },
    {
      kind: 'receipt',
      what: 'an approved advance not used up',
      d: doc({ state: 1, settle_type: 30 }),
      who: viewer([]),
      see: ['chargeoff'],
    },
    {
      kind: 'receipt',
      what: 'a used-up advance',
      d: doc({ state: 1, settle_type: 30, chargeoff_end: true }),
      who: viewer([]),
      see: [],
    },
    {
      kind: 'receipt',
      what: 'a payment advance on the receipt list',
      d: doc({ state: 1, settle_type: 40 }),
      who: viewer([]),
      see: [],
    },
    {
      kind: 'payment',
      what: 'an approved payment advance',
      d: doc({ state: 1, settle_type: 40 }),
      who: viewer([]),
      see: ['chargeoff'],
    },
    { kind: 'payment', what: "a receipt's code on a payment", d: doc(), who: viewer(['receipt-orders-approve']), see: [] },
  ] as const)('$kind: $what', ({ kind, d, who, see }) => {
    expect(shown(kind, d, who)).toEqual(see)
  })
})

describe('charge-off, transfer and voucher actions', () => {
  it.each([
    {
      kind: 'chargeoff',
      what: 'never a charge-off action',
      d: doc({ state: 1, settle_type: 30 }),
      who: viewer([], true),
      see: ['delete'],
    },
    { kind: 'transfer', what: "another's approved transfer without codes", d: doc({ state: 1 }), who: viewer([]), see: [] },
    {
      kind: 'transfer',
      what: "another's approved transfer to a voider",
      d: doc({ state: 1 }),
      who: viewer(['transf-orders-delete']),
      see: ['delete'],
    },
    { kind: 'transfer', what: 'its own draft to its creator', d: doc({ create_uid: ME }), who: viewer([]), see: ['delete'] },
    { kind: 'incpay', what: 'its own draft without the delete code', d: doc({ create_uid: ME }), who: viewer([]), see: [] },
    {
      kind: 'incpay',
      what: 'its own draft with the delete code',
      d: doc({ create_uid: ME }),
      who: viewer(['incpay-orders-delete']),
      see: ['delete'],
    },
    {
      kind: 'incpay',
      what: 'a record the cloud made, to an administrator',
      d: doc({ preset: true }),
      who: viewer([], true),
      see: ['approve'],
    },
    { kind: 'incpay', what: 'a draft to an approver', d: doc(), who: viewer(['incpay-orders-approve']), see: ['approve'] },
  ] as const)('$kind: $what', ({ kind, d, who, see }) => {
    expect(shown(kind, d, who)).toEqual(see)
  })
})
