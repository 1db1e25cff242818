import type { OrdersType } from './orders'
import type { EnumEntry } from './types'

export type SettleKind =
  'receipt' | 'payment' | 'dailyExpense' | 'dailyIncome' | 'blance' | 'transferIn' | 'transferOut' | 'chargeoff'

export interface SettleOrdersTypeEntry extends EnumEntry {
  type: SettleKind
  target?: 'store' | 'supplier'
  /** The kind of document it settles. */
  refOrdersType?: OrdersType
  /** Charge-offs: the refund kind offset against the order kind. */
  refOrdersTypes?: readonly OrdersType[]
  desc?: string
}

export const SETTLE_ORDERS_TYPES: readonly SettleOrdersTypeEntry[] = [
  { type: 'receipt', target: 'store', name: '销售收款', value: 10, refOrdersType: 'sales' },
  { type: 'payment', target: 'supplier', name: '进货付款', value: 20, refOrdersType: 'purchase' },
  { type: 'receipt', target: 'store', name: '预收款', value: 30, refOrdersType: 'sales' },
  { type: 'payment', target: 'supplier', name: '预付款', value: 40, refOrdersType: 'purchase' },
  { type: 'payment', target: 'store', name: '销售退款', value: 11, refOrdersType: 'sales-refund' },
  { type: 'receipt', target: 'supplier', name: '进货退款', value: 21, refOrdersType: 'purchase-refund' },
  { type: 'dailyExpense', name: '日常支出', value: 50, refOrdersType: 'dailyIncpay' },
  { type: 'dailyIncome', name: '日常收入', value: 51, refOrdersType: 'dailyIncpay' },
  { type: 'blance', name: '余额调整', value: 60, refOrdersType: 'dailyIncpay' },
  { type: 'transferIn', name: '账户转入', value: 70, refOrdersType: 'dailyIncpay' },
  { type: 'transferOut', name: '账户转出', value: 71, refOrdersType: 'dailyIncpay' },
  {
    type: 'chargeoff',
    name: '销退冲销售',
    value: 101,
    refOrdersTypes: ['sales-refund', 'sales'],
    desc: '同一客户的资金来往对冲，销售退货单对冲销售单',
  },
  {
    type: 'chargeoff',
    name: '购退冲采购',
    value: 201,
    refOrdersTypes: ['purchase-refund', 'purchase'],
    desc: '同一供应商的资金来往对冲，采购退货单对冲采购单',
  },
]

export interface PayMethodEntry extends EnumEntry<string> {
  color: string
  mark: string
}

/** Preset payment methods; their values are the codes of the preset fund accounts. */
export const PAY_METHODS: readonly PayMethodEntry[] = [
  { name: '微 信', value: '10', color: '#07c160', mark: 'VX' },
  { name: '支付宝', value: '11', color: '#4e94ec', mark: 'ZFB' },
  { name: '现金余额', value: '12', color: '#f33f5ac7', mark: 'XJ' },
  { name: '银行转账', value: '13', color: '#ff7043 ', mark: 'ZZ' },
  { name: '银行支票', value: '14', color: '#FFA726', mark: 'ZP' },
  { name: '其他', value: '19', color: '#666', mark: 'O' },
]
