import type { CustomerAccount } from '@/api/store/types'
import { cent2yuanToFixed } from '@/utils/money'

export const money = (fen: unknown) => cent2yuanToFixed(fen ?? 0, 2)

/** The popover behind a balance: first + second = total. */
export function formulaOf(labels: [string, string, string], figures: unknown[]) {
  return [
    { label: labels[0], value: money(figures[0]) },
    { value: '+' },
    { label: labels[1], value: money(figures[1]) },
    { value: '=' },
    { label: labels[2], value: money(figures[2]) },
  ]
}

export const arrearsFormula = (account: Partial<CustomerAccount> = {}) =>
  formulaOf(['期初欠款', '当前欠款', '累计欠款'], [account.initial_arrears, account.current_arrears, account.arrears_balance])

export const balanceFormula = (account: Partial<CustomerAccount> = {}) =>
  formulaOf(['储值金额', '赠送金额', '储值余额'], [account.stored_balance, account.gift_balance, account.available_balance])
