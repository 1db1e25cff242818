import { defaultDateRange } from '@/components/PvDateRange/defaultRange'

export type ChoiceValue = number | ''

export interface OrdersFilterForm {
  dateRange: [number, number]
  ordersNo: string
  storeId: string
  goodsId: string
  memberIds: string[]
  warehouseIds: string[]
  areaIds: string[]
  /** One choice in the simple bar, several in the advanced form; "" means no filter. */
  state: ChoiceValue | ChoiceValue[]
  settleState: ChoiceValue | ChoiceValue[]
  keyword: string
  keytype: string
}

export const STATE_CHOICES = [
  { name: '全 部', value: '' },
  { name: '待审核', value: 0 },
  { name: '待出库', value: 1 },
  { name: '待发货', value: 2 },
  { name: '待签收', value: 3 },
  { name: '已完成', value: 9 },
] as const

export const SETTLE_CHOICES = [
  { name: '全 部', value: '' },
  { name: '未结算', value: 0 },
  { name: '未结清', value: 1 },
  { name: '已结清', value: 9 },
] as const

export const KEY_TYPES = [
  { name: '全部', value: '', placeholder: '输入单号/客户/备注查询' },
  { name: '单号', value: 'orderno', placeholder: '输入订单号查询' },
  { name: '客户', value: 'store', placeholder: '输入客户名称或拼音首字母查询' },
  { name: '商品', value: 'goods', placeholder: '输入商品名称或编号查询' },
  { name: '备注', value: 'remark', placeholder: '输入备注信息关键字查询' },
] as const

export function startForm(): OrdersFilterForm {
  return {
    dateRange: defaultDateRange(),
    ordersNo: '',
    storeId: '',
    goodsId: '',
    memberIds: [],
    warehouseIds: [],
    areaIds: [],
    state: '',
    settleState: [],
    keyword: '',
    keytype: '',
  }
}

/** A list loses its empty entries; a single value other than "" becomes a one-element list. */
function choices(value: ChoiceValue | ChoiceValue[]): ChoiceValue | ChoiceValue[] {
  if (Array.isArray(value)) return value.filter((entry) => entry !== '')
  return value === '' ? '' : [value]
}

/** The filters a list request sends. */
export function filtersOf(form: OrdersFilterForm): Record<string, unknown> {
  const { dateRange, ...rest } = form
  const filters: Record<string, unknown> = { ...rest, state: choices(form.state), settleState: choices(form.settleState) }
  if (dateRange?.[0] && dateRange?.[1]) Object.assign(filters, { startDay: dateRange[0], endDay: dateRange[1] })
  return filters
}

export type FilterQuery = Partial<Omit<OrdersFilterForm, 'dateRange'>> & { startDay?: number; endDay?: number }

/** Filters given by another screen; the number and the keyword kind keep theirs. */
export function applyFilters(form: OrdersFilterForm, query: FilterQuery): void {
  const start = startForm()
  if (query.startDay && query.endDay) form.dateRange = [Number(query.startDay), Number(query.endDay)]
  Object.assign(form, {
    keyword: query.keyword ?? start.keyword,
    storeId: query.storeId ?? start.storeId,
    goodsId: query.goodsId ?? start.goodsId,
    memberIds: query.memberIds ?? start.memberIds,
    warehouseIds: query.warehouseIds ?? start.warehouseIds,
    areaIds: query.areaIds ?? start.areaIds,
    state: query.state ?? start.state,
    settleState: query.settleState ?? start.settleState,
  })
}

/** The route query of a list opened from a report: read once. */
export function routeFilters(query: Record<string, unknown>): FilterQuery | undefined {
  const found: FilterQuery = {}
  if (query.startDay && query.endDay) Object.assign(found, { startDay: Number(query.startDay), endDay: Number(query.endDay) })
  if (query.storeId) found.storeId = String(query.storeId)
  if (query.goodsId) found.goodsId = String(query.goodsId)
  if (query.memberId) found.memberIds = [String(query.memberId)]
  return Object.keys(found).length ? found : undefined
}
