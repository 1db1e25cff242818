/** The figures of a target report's cards and of the figures dialog. */
import type { OrdersFigures, SalesStatsRow } from '@/api/sales/report'
import { toNumber } from '@/utils/decimal'
import { cent2yuanToFixed, centsToYuan } from '@/utils/money'
import type { FiguresShape } from './reportKinds'
import { moneyOrHidden, rateOrHidden } from './reportRows'

export interface SummaryCard {
  title: string
  /** Yuan; absent where the cloud kept the figure back. */
  value?: number
  suffix?: string
  note: string
  /** A gauge's share, 0 to 1. */
  gauge?: number
}

const yuanOrAbsent = (fen: unknown) => (fen === undefined || fen === null ? undefined : centsToYuan(fen))

function salesCards(summary: SalesStatsRow, shape: FiguresShape): SummaryCard[] {
  if (shape === 'goods') {
    return [
      { title: '销售总额', value: centsToYuan(summary.sales_amount), note: `销售数量 ${summary.sales_count ?? 0}` },
      { title: '退货总额', value: centsToYuan(summary.refund_amount), note: `退货数量 ${summary.refund_count ?? 0}` },
    ]
  }
  return [
    {
      title: '销售总额',
      value: centsToYuan(summary.orders?.orders_amount),
      note: `销售单数 ${summary.orders?.orders_count ?? 0}`,
    },
    {
      title: '退货总额',
      value: centsToYuan(summary.refund?.orders_amount),
      note: `退货单数 ${summary.refund?.orders_count ?? 0}`,
    },
  ]
}

/** The four cards of a target report; an empty summary gives zeros. */
export function summaryCards(shape: FiguresShape, summary: SalesStatsRow = {}): SummaryCard[] {
  const profitRate = summary.total_profit_rate
  return [
    ...salesCards(summary, shape),
    { title: '销售净额', value: centsToYuan(summary.total_amount), suffix: '元', note: `单量合计${summary.total_count ?? 0}` },
    {
      title: '销售毛利',
      value: yuanOrAbsent(summary.total_profit_amount),
      suffix: '元',
      note: `成本金额 ${moneyOrHidden(summary.total_cost_amount)}`,
      gauge: profitRate === undefined || profitRate === null ? undefined : toNumber(profitRate) / 100,
    },
  ]
}

/** The dialog's two views: document figures, or line figures. */
export type DetailView = 'orders' | 'goods'
/** The list a card's "详细" opens. */
export type DetailList = 'orders' | 'refund'

export interface FigureItem {
  label: string
  value: string
}

export interface FigureSection {
  title: string
  list?: DetailList
  items: FigureItem[]
}

const NO_ORDERS: OrdersFigures = { orders_amount: 0, orders_count: 0, discount_amount: 0 }

/** The dialog's figures: start values with the row's own copied over; cost figures stay absent unless given. */
export function detailFigures(row: SalesStatsRow): SalesStatsRow {
  return { orders: { ...NO_ORDERS }, refund: { ...NO_ORDERS }, ...row }
}

const money = (fen: unknown) => cent2yuanToFixed(fen ?? 0)
const count = (value: unknown) => String(value ?? 0)

function ordersSections(figures: SalesStatsRow): FigureSection[] {
  const sold = figures.orders ?? NO_ORDERS
  const returned = figures.refund ?? NO_ORDERS
  return [
    {
      title: '销售金额',
      list: 'orders',
      items: [
        { label: '销售金额', value: money(sold.orders_amount) },
        { label: '销售单量', value: count(sold.orders_count) },
        { label: '销售优惠', value: money(sold.discount_amount) },
        { label: '其他费用', value: money(sold.extentfee_amount) },
      ],
    },
    {
      title: '退货金额',
      list: 'refund',
      items: [
        { label: '退货金额', value: money(returned.orders_amount) },
        { label: '退货单量', value: count(returned.orders_count) },
        { label: '退货优惠', value: money(returned.discount_amount) },
        { label: '退货费用', value: money(returned.extentfee_amount) },
      ],
    },
    {
      title: '销售净额',
      items: [
        { label: '商品合计', value: money(figures.total_goods_amount) },
        { label: '优惠合计', value: money(figures.total_discount_amount) },
        { label: '其他费用', value: money(figures.total_extentfee_amount) },
        { label: '金额合计', value: money(figures.total_amount) },
      ],
    },
  ]
}

function goodsSections(figures: SalesStatsRow): FigureSection[] {
  return [
    {
      title: '销售金额',
      list: 'orders',
      items: [
        { label: '销售金额', value: money(figures.sales_amount) },
        { label: '销售数量', value: count(figures.sales_count) },
      ],
    },
    {
      title: '退货金额',
      list: 'refund',
      items: [
        { label: '退货金额', value: money(figures.refund_amount) },
        { label: '退货数量', value: count(figures.refund_count) },
      ],
    },
    {
      title: '销售净额',
      items: [
        { label: '净额合计', value: money(figures.total_amount) },
        { label: '数量合计', value: count(figures.total_count) },
      ],
    },
  ]
}

/** The dialog's cards after its share card: sales, returns, net and gross profit. */
export function detailSections(view: DetailView, figures: SalesStatsRow): FigureSection[] {
  return [
    ...(view === 'goods' ? goodsSections(figures) : ordersSections(figures)),
    {
      title: '销售毛利',
      items: [
        { label: '成本金额', value: moneyOrHidden(figures.total_cost_amount) },
        { label: '毛利额', value: moneyOrHidden(figures.total_profit_amount, 3) },
        { label: '毛利率', value: rateOrHidden(figures.total_profit_rate) },
      ],
    },
  ]
}
