import type { PartyCode } from '@/components/PvBizSelecter/partyLists'

export interface ChargeoffKind {
  bizType: number
  party: PartyCode
  /** The refund documents (first table) and the orders (second table), with their labels. */
  sides: readonly [{ kind: string; label: string }, { kind: string; label: string }]
}

export const CHARGEOFF_KINDS: Record<number, ChargeoffKind> = {
  101: {
    bizType: 1,
    party: 'store',
    sides: [
      { kind: 'sales-refund', label: '销退单' },
      { kind: 'sales', label: '销售单' },
    ],
  },
  201: {
    bizType: 2,
    party: 'supplier',
    sides: [
      { kind: 'purchase-refund', label: '购退单' },
      { kind: 'purchase', label: '购货单' },
    ],
  },
}

/** The ways of offsetting the side card explains; the screen offers the first two. */
export const CHARGEOFF_WAYS = [
  { name: '销退冲销售', text: ' 同一客户的资金来往对冲，销售退货单对冲销售单 ' },
  { name: '购退冲采购', text: ' 同一供应商的资金来往对冲，采购退货单对冲采购单 ' },
  { name: '预收冲应收', text: ' 同一客户的资金往来对冲，收款单对冲销售单、销售退货单、其它收入单 ' },
  { name: '预付冲应付', text: ' 同一供应商的资金往来对冲，付款单对冲采购单、采购退货单、其它支出单 ' },
  { name: '应收冲应付', text: ' 客户与供应商为同一商家的单据，可以使用应收冲应付的资金对冲方式 ' },
] as const
