/**
 * What differs between receipts and payments. The shared entry, list and
 * detail screens read this table; nothing is written per kind.
 */
import { SETTLE_ORDERS_TYPES, type SettleOrdersTypeEntry } from '@/api/enums/settle'
import { paymentApi } from '@/api/finance/payment'
import { receiptApi } from '@/api/finance/receipt'
import type { AnyRecord } from '@/api/types'
import { firstFilled } from './records'

export type SettleKind = 'receipt' | 'payment'

export interface SettleKindRow {
  kind: SettleKind
  api: typeof receiptApi
  start: { bizType: number; settleType: number }
  /** The type a party change falls back to, by party kind. */
  firstType: Record<number, number>
  prepayType: number
  entry: {
    title: string
    party: string
    date: string
    type: string
    amount: string
    account: string
    rules: { party: string; type: string; date: string; amount: string; account: string }
    noParty: string
    amountAbove: string
    discountAbove: string
    /** Σ items below, above amount + discount. */
    itemsBelow: string
    itemsAbove: string
  }
  list: {
    party: string
    amount: string
    account: string
    partyFallback: string
    amountFallback: string
  }
  detail: {
    header: string
    /** The payment's header closes its tab with a back arrow. */
    backArrow: boolean
    partySubtitle: string
    number: string
    amount: string
    account: string
    images: string
    /** Item kinds read as missing: the item takes the settle type's kind then. */
    missingItemKinds: readonly string[]
  }
  routes: { index: string; create: string; detail: string }
}

export const SETTLE_KINDS: Record<SettleKind, SettleKindRow> = {
  receipt: {
    kind: 'receipt',
    api: receiptApi,
    start: { bizType: 1, settleType: 10 },
    firstType: { 1: 10, 2: 21 },
    prepayType: 30,
    entry: {
      title: '新建收款单',
      party: '付款方',
      date: '收款日期',
      type: '收款类型',
      amount: '实收金额',
      account: '收款账户',
      rules: {
        party: '选择付款方',
        type: '选择收款类型',
        date: '请选择收款时间',
        amount: '请填写实收金额',
        account: '选择收款账户',
      },
      noParty: '请先选择付款方',
      amountAbove: '收款金额大于待收金额，已自动修正',
      discountAbove: '请注意，优惠金额大于收款金额',
      itemsBelow: '收款单金额(含优惠金额)不能大于待收金额',
      itemsAbove: '收款金额(含优惠金额)必须与明细行收款总额一致，请修改后重新提交。',
    },
    list: {
      party: '付款方',
      amount: '收款金额',
      account: '收款账户',
      partyFallback: 'payer_name',
      amountFallback: 'receipt_money',
    },
    detail: {
      header: '收款单',
      backArrow: false,
      partySubtitle: ' 付款方：',
      number: '收款单号:',
      amount: '收款金额:',
      account: '收款账户:',
      images: '收款凭证:',
      missingItemKinds: ['', '1'],
    },
    routes: { index: '/finance/receipt/index', create: '/finance/receipt/create', detail: '/finance/receipt/detail/' },
  },
  payment: {
    kind: 'payment',
    api: paymentApi,
    start: { bizType: 2, settleType: 20 },
    firstType: { 1: 11, 2: 20 },
    prepayType: 40,
    entry: {
      title: '新建付款单',
      party: '收款方',
      date: '付款日期',
      type: '付款类型',
      amount: '实付金额',
      account: '付款账户',
      rules: {
        party: '选择收款方',
        type: '选择付款类型',
        date: '请选择付款时间',
        amount: '请填写实付金额',
        account: '选择付款账户',
      },
      noParty: '请先选择收款方',
      amountAbove: '付款金额大于待收金额，已自动修正',
      discountAbove: '请注意，优惠金额大于付款金额',
      itemsBelow: '付款单金额(含优惠金额)不能大于待收金额',
      itemsAbove: '付款金额(含优惠金额)必须与明细行付款总额一致，请修改后重新提交。',
    },
    list: {
      party: '收款方',
      amount: '付款金额',
      account: '付款账户',
      partyFallback: 'payee_name',
      amountFallback: 'payment_money',
    },
    detail: {
      header: '付款单',
      backArrow: true,
      partySubtitle: ' 收款方：',
      number: '付款单号:',
      amount: '付款金额:',
      account: '付款账户:',
      images: '付款凭证:',
      missingItemKinds: [''],
    },
    routes: { index: '/finance/payment/index', create: '/finance/payment/create', detail: '/finance/payment/detail/' },
  },
}

const TARGET_OF: Record<number, SettleOrdersTypeEntry['target']> = { 1: 'store', 2: 'supplier' }

/** The settle types a kind offers to a party kind, in table order. */
export function typesOffered(kind: SettleKind, bizType: number): SettleOrdersTypeEntry[] {
  return SETTLE_ORDERS_TYPES.filter((type) => type.type === kind && type.target === TARGET_OF[bizType])
}

export const settleTypeOf = (value: unknown): SettleOrdersTypeEntry | undefined =>
  SETTLE_ORDERS_TYPES.find((type) => type.value === Number(value))

/** Types with settle rows: every type of the kind but its prepayment. */
export const hasRows = (row: SettleKindRow, settleType: number): boolean => settleType !== row.prepayType

/** The amount of a record, or the field older records kept it in. */
export const amountOf = (row: SettleKindRow, record: AnyRecord): unknown =>
  firstFilled(record.actual_money, record[row.list.amountFallback])

export function partyNameOf(row: SettleKindRow, record: AnyRecord): string {
  return record.biz_name || record[row.list.partyFallback] || ''
}
