import { PAY_METHODS } from '@/api/enums/settle'
import type { AnyRecord } from '@/api/types'
import { getTypeName } from '@/utils/lookup'

const isFilled = (value: unknown) => value !== undefined && value !== null && value !== ''

/** The first value that is set; older records keep some figures under other names. */
export function firstFilled(...values: unknown[]): unknown {
  return values.find(isFilled)
}

/** A record's account name, or the preset account's name of its code. */
export function accountNameOf(record: AnyRecord): string {
  return record.account_name || getTypeName(PAY_METHODS, String(record.account_id ?? ''))
}

const MONEY_IN = [10, 21, 30, 51, 70]
const MONEY_OUT = [11, 20, 40, 50, 71]
const BALANCE_ADJUSTMENT = 60

/** The party's label on a record: the one paying in, or the one paid; none for records without a side. */
export function partyLabelOf(settleType: unknown): string {
  const type = Number(settleType)
  if (MONEY_IN.includes(type)) return '付款方'
  return MONEY_OUT.includes(type) ? '收款方' : ''
}

/** The amount's label on a record. */
export function amountLabelOf(settleType: unknown): string {
  const type = Number(settleType)
  if (MONEY_IN.includes(type)) return '收款金额:'
  if (MONEY_OUT.includes(type)) return '付款金额:'
  return type === BALANCE_ADJUSTMENT ? '调整金额:' : ''
}
