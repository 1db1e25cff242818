import { describe, expect, it } from 'vitest'
import type { StockOrders } from '@/api/stock/types'
import type { Viewer } from './actionRules'
import { STOCK_ORDERS_ACTIONS, type StockOrdersAction } from './stockActionRules'

const ME = 'u-me'

function viewer(codes: string[], admin = false): Viewer {
  return {
    hasPermission: (wanted) => admin || [wanted].flat().some((code) => codes.includes(code)),
    isAdmin: () => admin,
    isSelfOrAdmin: (uid) => !!uid && (admin || uid === ME),
  }
}

const doc = (state: number | undefined, createUid = 'u-other') => ({ _id: 's1', state, create_uid: createUid }) as StockOrders

const shown = (document: StockOrders, who: Viewer) =>
  (Object.keys(STOCK_ORDERS_ACTIONS) as StockOrdersAction[]).filter((name) => STOCK_ORDERS_ACTIONS[name].visible(document, who))

describe('stock document actions', () => {
  it.each([
    { what: 'a draft to a member without codes', d: doc(0), who: viewer([]), see: [] },
    { what: 'an unset state to its creator', d: doc(undefined, ME), who: viewer([]), see: ['delete'] },
    { what: 'an approved document to its creator', d: doc(1, ME), who: viewer([]), see: [] },
    { what: 'a draft to an approver', d: doc(0), who: viewer(['stock-orders-approve']), see: ['approve'] },
    { what: 'a draft to an all-documents approver', d: doc(0), who: viewer(['approve-orders-all']), see: ['approve', 'delete'] },
    { what: 'an approved document to a voider', d: doc(1), who: viewer(['stock-orders-delete']), see: ['delete'] },
    { what: 'a completed document to a voider', d: doc(9), who: viewer(['stock-orders-delete', 'approve-orders-all']), see: [] },
    { what: 'a completed document to an administrator', d: doc(9), who: viewer([], true), see: ['delete'] },
    { what: 'a draft to an administrator', d: doc(0), who: viewer([], true), see: ['approve', 'delete'] },
    {
      what: 'the catalogue stock codes grant neither',
      d: doc(0),
      who: viewer(['stock-orders', 'stock-into', 'stock-out']),
      see: [],
    },
  ])('$what', ({ d, who, see }) => expect(shown(d, who)).toEqual(see))
})
