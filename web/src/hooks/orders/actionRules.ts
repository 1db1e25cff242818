/**
 * Which actions a trading document offers, and what each sends, per kind.
 * Data only: the hooks read these tables, so no operation is written per kind.
 */
import type { TradeOrders } from '@/api/trade'
import type { Answer, OrdersIdQuery } from '@/api/types'
import { partyIdOf, TRADE_KINDS, type TradeKind } from './tradeKinds'

export type { TradeKind }

/** What the signed-in member may do; the hooks pass the permission checks, tests their own. */
export interface Viewer {
  hasPermission: (codes: string | string[]) => boolean
  isAdmin: () => boolean
  isSelfOrAdmin: (uid: string | undefined) => boolean
}

export type Visibility = (doc: TradeOrders, viewer: Viewer) => boolean

/** One action of a document kind whose actions are a single call each: when it shows, what it sends, what follows. */
export interface ActionRule<D> {
  visible: (doc: D, viewer: Viewer) => boolean
  request: (query: OrdersIdQuery) => Answer<void>
  message: string
  /** After success, shortly: reload, or leave the document. */
  then: 'refresh' | 'close'
}

export type RouteQuery = Record<string, string | number>

export interface KindRules {
  kind: TradeKind
  /** Permission prefix, as in "sales-orders-approve". */
  prefix: string
  /** Codes that allow the stock step, and whether it names the warehouse too. */
  stockCodes: string[]
  sendsWarehouseName: boolean
  /** Undo wording by state; other states read "执行撤销". */
  undoSteps: Record<number, string>
  /** Undo from state 3 or 4 (orders only). */
  undoesLaterSteps: boolean
  refund?: { path: string; query: (doc: TradeOrders) => RouteQuery }
  settle: { code: string; path: string; query: (doc: TradeOrders) => RouteQuery }
  hasDeliver: boolean
  hasShare: boolean
  hasPrint: boolean
  hasSupplement: boolean
}

const stateOf = (doc: TradeOrders) => Number(doc.state ?? 0)

const SALES_UNDO = { 2: '撤销出库', 3: '撤销发货', 4: '撤销发货', 9: '撤销完成' }
const STOCK_IN_UNDO = { 2: '撤销入库', 9: '撤销完成' }
const STOCK_OUT_UNDO = { 2: '撤销出库', 9: '撤销完成' }

/** A return of the document, naming its party. */
function refundQuery(kind: TradeKind) {
  const { party } = TRADE_KINDS[kind]
  return (doc: TradeOrders): RouteQuery => ({ srcId: doc._id ?? '', [party.queryField]: partyIdOf(party, doc) })
}

/** The receipt or payment settling the document with its party. */
function settleQuery(kind: TradeKind, settleType: number) {
  const { party } = TRADE_KINDS[kind]
  return (doc: TradeOrders): RouteQuery => ({
    bizId: partyIdOf(party, doc),
    bizType: party.bizType,
    ordersId: doc._id ?? '',
    ordersType: kind,
    settleType,
  })
}

export const KIND_RULES: Record<TradeKind, KindRules> = {
  sales: {
    kind: 'sales',
    prefix: 'sales-orders',
    stockCodes: ['sales-orders-outstock', 'stock-out'],
    sendsWarehouseName: false,
    undoSteps: SALES_UNDO,
    undoesLaterSteps: true,
    refund: { path: TRADE_KINDS['sales-refund'].routes.create, query: refundQuery('sales') },
    settle: {
      code: 'receipt-orders-create',
      path: '/finance/receipt/create',
      query: settleQuery('sales', 10),
    },
    hasDeliver: true,
    hasShare: true,
    hasPrint: true,
    hasSupplement: false,
  },
  purchase: {
    kind: 'purchase',
    prefix: 'purchase-orders',
    stockCodes: ['purchase-orders-intostock', 'stock-into'],
    sendsWarehouseName: true,
    undoSteps: STOCK_IN_UNDO,
    undoesLaterSteps: true,
    refund: { path: TRADE_KINDS['purchase-refund'].routes.create, query: refundQuery('purchase') },
    settle: {
      code: 'payment-orders-create',
      path: '/finance/payment/create',
      query: settleQuery('purchase', 20),
    },
    hasDeliver: false,
    hasShare: true,
    hasPrint: true,
    hasSupplement: false,
  },
  'sales-refund': {
    kind: 'sales-refund',
    prefix: 'sales-refund',
    stockCodes: ['sales-refund-intostock', 'stock-into'],
    sendsWarehouseName: false,
    undoSteps: STOCK_IN_UNDO,
    undoesLaterSteps: false,
    settle: {
      code: 'payment-orders-create',
      path: '/finance/payment/create',
      query: settleQuery('sales-refund', 11),
    },
    hasDeliver: false,
    hasShare: false,
    hasPrint: false,
    hasSupplement: false,
  },
  'purchase-refund': {
    kind: 'purchase-refund',
    prefix: 'purchase-refund',
    stockCodes: ['purchase-refund-outstock', 'stock-out'],
    sendsWarehouseName: true,
    undoSteps: STOCK_OUT_UNDO,
    undoesLaterSteps: false,
    settle: {
      code: 'receipt-orders-create',
      path: '/finance/receipt/create',
      query: settleQuery('purchase-refund', 21),
    },
    hasDeliver: false,
    hasShare: false,
    hasPrint: true,
    hasSupplement: true,
  },
}

export type ActionName =
  | 'edit'
  | 'copy'
  | 'refund'
  | 'delete'
  | 'approve'
  | 'applyStock'
  | 'cancel'
  | 'deliver'
  | 'complete'
  | 'settle'
  | 'share'
  | 'print'
  | 'toDeliver'
  | 'supplement'

/** The visibility test of every action of one kind. */
export function visibilityRules(rules: KindRules): Record<ActionName, Visibility> {
  const code = (action: string) => `${rules.prefix}-${action}`
  const approvers = [code('approve'), 'approve-orders-all']
  const never: Visibility = () => false
  return {
    edit: (doc, v) => {
      const state = stateOf(doc)
      return state < 9 && ((v.isSelfOrAdmin(doc.create_uid) && state < 1) || (v.hasPermission(approvers) && state <= 1))
    },
    copy: (_doc, v) => v.hasPermission(code('create')),
    refund: rules.refund ? (doc, v) => v.hasPermission(code('create')) && stateOf(doc) >= 1 : never,
    delete: (doc, v) => {
      const state = stateOf(doc)
      return (
        v.isAdmin() ||
        (v.isSelfOrAdmin(doc.create_uid) && state === 0) ||
        (v.hasPermission(['approve-orders-all', code('delete')]) && state <= 1)
      )
    },
    approve: (doc, v) => stateOf(doc) === 0 && v.hasPermission(approvers),
    applyStock: (doc, v) => stateOf(doc) === 1 && v.hasPermission(rules.stockCodes),
    cancel: (doc, v) => {
      const state = stateOf(doc)
      if (state <= 1 || !v.hasPermission(code('cancel'))) return false
      if (state === 2) return v.hasPermission('stock-into')
      if (state === 9) return v.isAdmin()
      return rules.undoesLaterSteps && (state === 3 || state === 4)
    },
    deliver: rules.hasDeliver ? (doc, v) => stateOf(doc) === 2 && v.hasPermission(code('deliver')) : never,
    complete: (doc, v) => {
      const state = stateOf(doc)
      return state >= 1 && state !== 9 && v.hasPermission(code('complete')) && (state === 3 || state === 4)
    },
    settle: (doc, v) => stateOf(doc) > 0 && Number(doc.settle_state ?? 0) < 9 && v.hasPermission(rules.settle.code),
    share: rules.hasShare ? (_doc, v) => v.hasPermission(code('share')) : never,
    print: rules.hasPrint ? (_doc, v) => v.hasPermission(code('print')) : never,
    toDeliver: rules.hasDeliver ? (doc, v) => v.hasPermission(code('deliver')) && stateOf(doc) >= 2 && stateOf(doc) < 9 : never,
    supplement: rules.hasSupplement ? (doc) => stateOf(doc) >= 2 : never,
  }
}

/** The step the undo confirmation names. */
export const undoStep = (rules: KindRules, doc: TradeOrders) =>
  (rules.undoSteps as Record<number, string>)[stateOf(doc)] ?? '执行撤销'

/** Lines traced by serial or batch go through the stock document editor. */
export const isTraced = (doc: TradeOrders) =>
  !!doc.has_trace || (doc.orders_goods ?? []).some((line) => Number(line.trace_type) > 0)
