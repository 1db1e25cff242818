import type { FieldRule } from '@arco-design/web-vue'
import { toNumber } from '@/utils/decimal'
import { yuanToCents } from '@/utils/money'

export interface TransferForm {
  account_id: string
  account_name: string
  orders_date: number
  rec_account_id: string
  rec_account_name: string
  rec_orders_date: number
  actual_money: number | undefined
  fee_money: number | undefined
  fee_paytype: 0 | 1
  remark: string
  vouchers: string[]
}

// Both accounts start on the same preset account: the user must change one.
export const emptyTransfer = (now = Date.now()): TransferForm => ({
  account_id: '10',
  account_name: '微 信',
  orders_date: now,
  rec_account_id: '10',
  rec_account_name: '微 信',
  rec_orders_date: now,
  actual_money: undefined,
  fee_money: undefined,
  fee_paytype: 0,
  remark: '',
  vouchers: [],
})

const check =
  (refused: (value: unknown) => boolean, message: string): FieldRule['validator'] =>
  (value, callback) =>
    callback(refused(value) ? message : undefined)

export function transferRules(form: TransferForm): Record<string, FieldRule[]> {
  return {
    account_id: [{ required: true, message: '请选择转出账户' }],
    orders_date: [{ required: true, message: '请选择转出日期' }],
    rec_account_id: [
      { required: true, message: '请选择转入账户' },
      { validator: check((value) => value === form.account_id, '转出账户和转入账户不能相同') },
    ],
    rec_orders_date: [{ required: true, message: '请选择转入日期' }],
    actual_money: [
      { required: true, message: '请填写转账金额' },
      { validator: check((value) => toNumber(value) <= 0, '转账金额必须大于0') },
    ],
    fee_money: [{ validator: check((value) => toNumber(value) < 0, '手续费不能小于0') }],
  }
}

/** What is sent: the amounts in cents, an empty amount as 0. */
export const transferBody = (form: TransferForm) => ({
  ...form,
  actual_money: yuanToCents(form.actual_money),
  fee_money: yuanToCents(form.fee_money),
})
