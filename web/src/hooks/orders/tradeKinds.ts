/**
 * What differs between the four trading kinds: their requests, their party,
 * their screens' routes, layouts and words. The shared list, detail, filter
 * and entry code reads this table, so a kind is a row here, not a copy of
 * its screens.
 */
import type { StatusEntry } from '@/api/enums/types'
import { PURCHASE_ORDERS_STATUS, PURCHASE_REFUND_STATUS, SALES_ORDERS_STATUS, SALES_REFUND_STATUS } from '@/api/enums/status'
import { purchaseOrdersApi } from '@/api/purchase/orders'
import { purchaseRefundApi } from '@/api/purchase/refund'
import { salesOrdersApi } from '@/api/sales/orders'
import { salesRefundApi } from '@/api/sales/refund'
import { storeApi } from '@/api/store'
import type { BizInfo } from '@/api/store/types'
import { supplierApi } from '@/api/supplier'
import type { TradeOrders, TradeOrdersApi } from '@/api/trade'

export type TradeKind = 'sales' | 'purchase' | 'sales-refund' | 'purchase-refund'

/** Kinds whose party is a customer; the others trade with a supplier. */
export type CustomerKind = 'sales' | 'sales-refund'

/** The party snapshot an entry form holds: a customer's, or a supplier's with fewer fields. */
export type PartySnapshot = Pick<BizInfo, '_id' | 'name' | 'contact' | 'telephone' | 'address'> & Partial<BizInfo>

/** The form field of a kind's party snapshot. */
export type PartyField<K extends TradeKind> = K extends CustomerKind ? 'store' : 'supplier'

/** A customer's snapshot carries the address and price level the sales entries use. */
export interface PartySnapshots {
  store: BizInfo
  supplier: PartySnapshot
}

/** A new document's customer: no one, at list price. */
export function emptyStore(): BizInfo {
  return {
    _id: '',
    name: '',
    contact: '',
    telephone: '',
    address: '',
    regions: [],
    regioncode: '',
    localtion: {} as BizInfo['localtion'],
    sale_grade: 0,
    sale_discount_rate: 10,
  }
}

export interface TradeParty {
  /** The pickers' party code. */
  code: 'store' | 'supplier'
  /** The party kind settlement entries take: 1 customer, 2 supplier. */
  bizType: 1 | 2
  idField: 'store_id' | 'supplier_id'
  snapshotField: 'store' | 'supplier'
  /** Older records name the party here instead. */
  fallbackIdField?: 'receiver_id'
  fallbackSnapshotField?: 'receiver'
  /** The party named in the detail's header and the keyword kinds. */
  name: string
  /** The entry's picker. */
  pickLabel: string
  /** Saving without a party. */
  refusal: string
  /** The detail's basic information. */
  infoLabel: string
  /** The entry's route query naming the party, and the list filter's field. */
  queryField: 'storeId' | 'supplierId'
  filterLabel: string
  emptySnapshot: () => PartySnapshot
  /** The record of a party chosen in the entry's picker. */
  read: (id: string) => Promise<Partial<PartySnapshot>>
}

const CUSTOMER: TradeParty = {
  code: 'store',
  bizType: 1,
  idField: 'store_id',
  snapshotField: 'store',
  fallbackIdField: 'receiver_id',
  fallbackSnapshotField: 'receiver',
  name: '客户',
  pickLabel: '选择客户',
  refusal: '请选择客户',
  infoLabel: '开单客户：',
  queryField: 'storeId',
  filterLabel: '选择客户',
  emptySnapshot: emptyStore,
  read: async (storeId) => (await storeApi.getStore({ storeId })).data,
}

const SUPPLIER: TradeParty = {
  code: 'supplier',
  bizType: 2,
  idField: 'supplier_id',
  snapshotField: 'supplier',
  name: '供应商',
  pickLabel: '选择供应商',
  refusal: '请选择供应商',
  infoLabel: '供应商：',
  queryField: 'supplierId',
  filterLabel: '选供应商',
  emptySnapshot: () => ({ _id: '', name: '', contact: '', telephone: '', address: '', sale_grade: 0 }),
  read: async (id) => (await supplierApi.getSupplier({ id })).data,
}

/** The party's id on a document, older field names read as fallbacks. */
export function partyIdOf(party: TradeParty, doc: TradeOrders): string {
  const id = doc[party.idField] ?? (party.fallbackIdField ? doc[party.fallbackIdField] : undefined)
  return String(id ?? '')
}

/** The party's stored snapshot: the current field when it names someone, else the older one. */
export function partySnapshotOf(party: TradeParty, doc: TradeOrders): Partial<PartySnapshot> | undefined {
  const current = doc[party.snapshotField] as Partial<PartySnapshot> | undefined
  const older = party.fallbackSnapshotField ? (doc[party.fallbackSnapshotField] as Partial<PartySnapshot> | undefined) : undefined
  return current?.name ? current : (older ?? current)
}

export interface Choice {
  name: string
  value: number | ''
}

export interface KeyType {
  name: string
  value: string
  placeholder: string
}

const SALES_STATES: readonly Choice[] = [
  { name: '全 部', value: '' },
  { name: '待审核', value: 0 },
  { name: '待出库', value: 1 },
  { name: '待发货', value: 2 },
  { name: '待签收', value: 3 },
  { name: '已完成', value: 9 },
]

const PURCHASE_STATES: readonly Choice[] = [
  { name: '全 部', value: '' },
  { name: '待审核', value: 0 },
  { name: '出入库', value: 1 },
  { name: '已完成', value: 9 },
]

const keyTypes = (party: string, partyCode: string, partyPlaceholder: string, allPlaceholder: string): KeyType[] => [
  { name: '全部', value: '', placeholder: allPlaceholder },
  { name: '单号', value: 'orderno', placeholder: '输入订单号查询' },
  { name: party, value: partyCode, placeholder: partyPlaceholder },
  { name: '商品', value: 'goods', placeholder: '输入商品名称或编号查询' },
  { name: '备注', value: 'remark', placeholder: '输入备注信息关键字查询' },
]

export interface TradeFilterRules {
  states: readonly Choice[]
  keyTypes: readonly KeyType[]
  /** The customer filter also narrows by area. */
  byArea: boolean
  /** Sales drops the advanced "全 部" box's empty value from the lists it sends. */
  dropsEmptyChoice: boolean
  keywordPlaceholder: string
}

const SALES_FILTER: TradeFilterRules = {
  states: SALES_STATES,
  keyTypes: keyTypes('客户', 'store', '输入客户名称或拼音首字母查询', '输入单号/客户/备注查询'),
  byArea: true,
  dropsEmptyChoice: true,
  keywordPlaceholder: '请输入搜索关键词(模糊匹配)',
}

const PURCHASE_FILTER: TradeFilterRules = {
  states: PURCHASE_STATES,
  keyTypes: keyTypes('供应商', 'supplier', '输入供应商或拼音首字母查询', '输入单号/供应商/备注查询'),
  byArea: false,
  dropsEmptyChoice: false,
  keywordPlaceholder: '请输入关键词搜索(模糊匹配)',
}

export interface ExportDialog {
  title: string
  content: string
  detailLabel: string
  /** Administrators may export cost and profit too. */
  costProfit: boolean
}

const SALES_EXPORT = {
  content: '即将导出单据数据，如需导出明细数据，请勾选下方复选框。',
  detailLabel: '需要导出订单商品明细',
}
const PURCHASE_EXPORT = {
  title: '导出数据',
  content: '即将导出订单数据，请确认是否继续？',
  detailLabel: '需要导出商品明细',
  costProfit: false,
}

export interface TradeKindRow {
  kind: TradeKind
  api: TradeOrdersApi
  party: TradeParty
  routes: { list: string; create: string; /** Followed by the id. */ detail: string }
  layouts: { form: string; detail: string }
  /** 出库 or 入库. */
  stockWord: '出库' | '入库'
  statusOptions: readonly StatusEntry[]
  /** The print permission and the printed title. */
  print: { code: string; title: string }
  /** Delivery information and delivery documents. */
  delivers: boolean
  /** The detail's header. */
  title: string
  /** The settle button of the detail. */
  settleWord: string
  filter: TradeFilterRules
  list: {
    partyColumn: { title: string; dataIndex: string }
    settleColumns: { state: string; money: string }
    totalWidth: number
    /** Without the create code 新增 is hidden, or shown disabled. */
    createWithout: 'hidden' | 'disabled'
    /** 删除 in the row menu only when the void rule allows it. */
    deleteByRule: boolean
    /** A list opened from a report takes its filters from the route query. */
    readsRouteQuery: boolean
    exportDialog: ExportDialog
  }
  detail: {
    loadingTip: string
    copies: boolean
    /** 打印 is offered whatever the user's codes, outside the kind's action rules. */
    printsAlways: boolean
    /** The return reason card. */
    showsReason: boolean
  }
  /** The internal remark; the detail edits both remarks of such kinds. */
  internalRemark: boolean
  entry: {
    /** The entry's title for a new document. */
    title: string
    /** The spinner's tip while a stored document loads. */
    loadingTip: string
    salesman: boolean
    reason: boolean
    /** Sales orders made from a reservation, under this title. */
    reservations: false | { title: string }
    /** Parked drafts. */
    drafts: boolean
    /** The party picker may add a new party. */
    addsParty: boolean
    /** Widths in px of the party picker and the date picker; without one the date picker keeps its own. */
    widths: { party: number; date?: number }
    /** The line table's rows may be dragged as the entry opens. */
    draggable: boolean
    /** The save writes `remark` into `orders_remark` too. */
    copiesRemark: boolean
    /** Asked when another party replaces the chosen one; its OK clears the lines. */
    partyChange: false | { title: string; content: string }
    /**
     * Goods are priced at the party's price level: the pickers get the party,
     * a chosen party brings its level along, and a tag names its discount.
     */
    memberPricing: false | { tag: (discount: number) => string }
  }
}

/** The entry rows of the kinds that deliver nothing, price at no level and ask nothing on a party change. */
const PLAIN_ENTRY = {
  loadingTip: '正在加载数据...',
  reservations: false,
  widths: { party: 240, date: 240 },
  draggable: false,
  copiesRemark: true,
  partyChange: false,
  memberPricing: false,
} as const

export const TRADE_KINDS: Record<TradeKind, TradeKindRow> = {
  sales: {
    kind: 'sales',
    api: salesOrdersApi,
    party: CUSTOMER,
    routes: { list: '/sales/orders/ordersList', create: '/sales/orders/ordersCreate', detail: '/sales/orders/ordersDetail/' },
    layouts: { form: 'salesOrdersForm', detail: 'salesOrdersDetail' },
    stockWord: '出库',
    statusOptions: SALES_ORDERS_STATUS,
    print: { code: 'sales-orders-print', title: '销售单' },
    delivers: true,
    title: '销售单',
    settleWord: '收款',
    filter: SALES_FILTER,
    list: {
      partyColumn: { title: '客户名称', dataIndex: 'store_name' },
      settleColumns: { state: '收款状态', money: '收款金额' },
      totalWidth: 110,
      createWithout: 'hidden',
      deleteByRule: false,
      readsRouteQuery: true,
      exportDialog: { ...SALES_EXPORT, title: '导出数据', costProfit: true },
    },
    detail: { loadingTip: '正在加载订单数据...', copies: true, printsAlways: false, showsReason: false },
    internalRemark: true,
    entry: {
      title: '销售开单',
      loadingTip: '正在加载订单数据...',
      salesman: true,
      reason: false,
      reservations: { title: '预订转销售' },
      drafts: true,
      addsParty: true,
      widths: { party: 220 },
      draggable: true,
      copiesRemark: false,
      partyChange: { title: '客户变更', content: '切换客户是否清空商品清单，是否继续？' },
      memberPricing: { tag: (discount) => `该客户享受会员折扣：${discount}折` },
    },
  },
  'sales-refund': {
    kind: 'sales-refund',
    api: salesRefundApi,
    party: CUSTOMER,
    routes: { list: '/sales/orders/refundList', create: '/sales/orders/refundCreate', detail: '/sales/orders/refundDetail/' },
    layouts: { form: 'salesRefundForm', detail: 'salesRefundDetail' },
    stockWord: '入库',
    statusOptions: SALES_REFUND_STATUS,
    print: { code: 'sales-refund-print', title: '销退单' },
    delivers: false,
    title: '销退单',
    settleWord: '退款',
    filter: SALES_FILTER,
    list: {
      partyColumn: { title: '客户名称', dataIndex: 'store_name' },
      settleColumns: { state: '退款状态', money: '退款金额' },
      totalWidth: 100,
      createWithout: 'hidden',
      deleteByRule: false,
      readsRouteQuery: true,
      exportDialog: { ...SALES_EXPORT, title: '数据导出', costProfit: false },
    },
    detail: { loadingTip: '正在加载数据...', copies: false, printsAlways: true, showsReason: true },
    internalRemark: false,
    entry: { ...PLAIN_ENTRY, title: '销售退单', salesman: true, reason: true, drafts: false, addsParty: false },
  },
  purchase: {
    kind: 'purchase',
    api: purchaseOrdersApi,
    party: SUPPLIER,
    routes: {
      list: '/purchase/orders/ordersList',
      create: '/purchase/orders/ordersCreate',
      detail: '/purchase/orders/ordersDetail/',
    },
    layouts: { form: 'purchaseOrdersForm', detail: 'purchaseOrdersDetail' },
    stockWord: '入库',
    statusOptions: PURCHASE_ORDERS_STATUS,
    print: { code: 'purchase-orders-print', title: '采购单' },
    delivers: false,
    title: '进货单',
    settleWord: '付款',
    filter: PURCHASE_FILTER,
    list: {
      partyColumn: { title: '供应商', dataIndex: 'supplier_name' },
      settleColumns: { state: '付款状态', money: '付款金额' },
      totalWidth: 110,
      createWithout: 'disabled',
      deleteByRule: true,
      readsRouteQuery: false,
      exportDialog: PURCHASE_EXPORT,
    },
    detail: { loadingTip: '正在加载数据...', copies: true, printsAlways: false, showsReason: false },
    internalRemark: false,
    entry: { ...PLAIN_ENTRY, title: '进货开单', salesman: false, reason: false, drafts: true, addsParty: true },
  },
  'purchase-refund': {
    kind: 'purchase-refund',
    api: purchaseRefundApi,
    party: SUPPLIER,
    routes: {
      list: '/purchase/orders/refundList',
      create: '/purchase/orders/refundCreate',
      detail: '/purchase/orders/refundDetail/',
    },
    layouts: { form: 'purchaseRefundForm', detail: 'purchaseRefundDetail' },
    stockWord: '出库',
    statusOptions: PURCHASE_REFUND_STATUS,
    print: { code: 'purchase-refund-print', title: '购退单' },
    delivers: false,
    title: '购退单',
    settleWord: '收款',
    filter: PURCHASE_FILTER,
    list: {
      partyColumn: { title: '供应商名称', dataIndex: 'supplier_name' },
      settleColumns: { state: '退款状态', money: '退款金额' },
      totalWidth: 100,
      createWithout: 'hidden',
      deleteByRule: false,
      readsRouteQuery: false,
      exportDialog: PURCHASE_EXPORT,
    },
    detail: { loadingTip: '正在加载数据...', copies: false, printsAlways: false, showsReason: false },
    internalRemark: false,
    entry: { ...PLAIN_ENTRY, title: '进货退单', salesman: false, reason: true, drafts: false, addsParty: true },
  },
}
