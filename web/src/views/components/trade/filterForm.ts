import { defaultDateRange } from '@/components/PvDateRange/defaultRange'
import { TRADE_KINDS, type Choice, type TradeKind, type TradeParty } from '@/hooks/orders/tradeKinds'

export type ChoiceValue = Choice['value']

type PartyFilter = Partial<Record<TradeParty['queryField'], string>>

/** The filter of a kind: its party's id under the party's own field. */
export type OrdersFilterForm = PartyFilter & {
  dateRange: [number, number]
  ordersNo: string
  goodsId: string
  memberIds: string[]
  warehouseIds: string[]
  /** Customer kinds narrow by area too. */
  areaIds?: string[]
  /** One choice in the simple bar, several in the advanced form; "" means no filter. */
  state: ChoiceValue | ChoiceValue[]
  settleState: ChoiceValue | ChoiceValue[]
  keyword: string
  keytype: string
}

export const SETTLE_CHOICES: readonly Choice[] = [
  { name: '全 部', value: '' },
  { name: '未结算', value: 0 },
  { name: '未结清', value: 1 },
  { name: '已结清', value: 9 },
]

export function startForm(kind: TradeKind): OrdersFilterForm {
  const { party, filter } = TRADE_KINDS[kind]
  const form: OrdersFilterForm = {
    dateRange: defaultDateRange(),
    ordersNo: '',
    [party.queryField]: '',
    goodsId: '',
    memberIds: [],
    warehouseIds: [],
    state: '',
    settleState: [],
    keyword: '',
    keytype: '',
  }
  if (filter.byArea) form.areaIds = []
  return form
}

/** A single value other than "" becomes a one-element list; a list loses its empty entries where the kind drops them. */
function choices(value: ChoiceValue | ChoiceValue[], dropsEmpty: boolean): ChoiceValue | ChoiceValue[] {
  if (Array.isArray(value)) return dropsEmpty ? value.filter((entry) => entry !== '') : value
  return value === '' ? '' : [value]
}

/** The filters a list request sends. */
export function filtersOf(kind: TradeKind, form: OrdersFilterForm): Record<string, unknown> {
  const { dropsEmptyChoice } = TRADE_KINDS[kind].filter
  const { dateRange, ...rest } = form
  const filters: Record<string, unknown> = {
    ...rest,
    state: choices(form.state, dropsEmptyChoice),
    settleState: choices(form.settleState, dropsEmptyChoice),
  }
  if (dateRange?.[0] && dateRange?.[1]) Object.assign(filters, { startDay: dateRange[0], endDay: dateRange[1] })
  return filters
}

export type FilterQuery = Partial<Omit<OrdersFilterForm, 'dateRange'>> & { startDay?: number; endDay?: number }

/** Filters given by another screen; the number and the keyword kind keep theirs. */
export function applyFilters(kind: TradeKind, form: OrdersFilterForm, query: FilterQuery): void {
  const { queryField } = TRADE_KINDS[kind].party
  const start = startForm(kind)
  if (query.startDay && query.endDay) form.dateRange = [Number(query.startDay), Number(query.endDay)]
  Object.assign(form, {
    keyword: query.keyword ?? start.keyword,
    [queryField]: query[queryField] ?? start[queryField],
    goodsId: query.goodsId ?? start.goodsId,
    memberIds: query.memberIds ?? start.memberIds,
    warehouseIds: query.warehouseIds ?? start.warehouseIds,
    areaIds: query.areaIds ?? start.areaIds,
    state: query.state ?? start.state,
    settleState: query.settleState ?? start.settleState,
  })
}

/** The route query of a list opened from a report: read once. */
export function routeFilters(kind: TradeKind, query: Record<string, unknown>): FilterQuery | undefined {
  const { queryField } = TRADE_KINDS[kind].party
  const found: FilterQuery = {}
  if (query.startDay && query.endDay) Object.assign(found, { startDay: Number(query.startDay), endDay: Number(query.endDay) })
  if (query[queryField]) found[queryField] = String(query[queryField])
  if (query.goodsId) found.goodsId = String(query.goodsId)
  if (query.memberId) found.memberIds = [String(query.memberId)]
  return Object.keys(found).length ? found : undefined
}
