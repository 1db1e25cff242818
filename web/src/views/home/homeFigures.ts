import type { HomeStats } from '@/api/dashboard'
import { centsToYuan } from '@/utils/money'

/** One figure card of the home page; `amount` in yuan. */
export interface FigureCard {
  title: string
  tag: string
  tagColor: string
  amount: number
  suffix: string
  countLabel: string
  count: number
}

const card = (
  title: string,
  tag: string,
  tagColor: string,
  suffix: string,
  countLabel: string,
  figures?: { amount?: number; count?: number },
): FigureCard => ({
  title,
  tag,
  tagColor,
  suffix,
  countLabel,
  amount: centsToYuan(figures?.amount ?? 0),
  count: Number(figures?.count ?? 0),
})

/** The four cards; figures the answer lacks (or before it arrives) count as 0. */
export function figureCards(stats: Partial<HomeStats> = {}): FigureCard[] {
  const { dayData: day, monthData: month, receiptData: receipt, paymentData: payment } = stats
  return [
    card('今日销售', '日', 'green', '', '销售笔数 ', { amount: day?.orders_total_amount, count: day?.orders_total_count }),
    card('本月销售', '月', 'blue', '', '销售笔数 ', { amount: month?.orders_total_amount, count: month?.orders_total_count }),
    card('本月收款', '月', 'orange', '元', '收款笔数 ', {
      amount: receipt?.receipt_total_amount,
      count: receipt?.receipt_orders_count,
    }),
    card('本月付款', '月', 'purple', '元', '付款笔数 ', {
      amount: payment?.payment_total_amount,
      count: payment?.payment_orders_count,
    }),
  ]
}
