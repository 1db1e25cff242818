import { Dec, toNumber } from '@/utils/decimal'
import { yuanToCents } from '@/utils/money'

/** One detail item of a daily voucher as edited: its amount in yuan, empty until typed. */
export interface VoucherItemRow {
  name: string
  code: string
  amount: number | string | undefined
  remark: string
}

export const emptyVoucherItem = (): VoucherItemRow => ({ name: '', code: '', amount: undefined, remark: '' })

/** The voucher's amount follows its items; an empty amount counts 0. */
export function itemsSum(rows: readonly VoucherItemRow[]): number {
  return rows.reduce((sum, row) => sum.plus(toNumber(row.amount)), new Dec(0)).toNumber()
}

/** The items as they travel, amounts in cents. */
export function voucherItems(rows: readonly VoucherItemRow[]) {
  return rows.map((row) => ({ ...row, amount: yuanToCents(row.amount) }))
}
