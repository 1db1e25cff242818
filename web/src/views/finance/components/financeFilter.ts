import { defaultDateRange } from '@/components/PvDateRange/defaultRange'
import { SETTLE_ORDERS_TYPES, type SettleKind } from '@/api/enums/settle'

export type FilterMode = 'receipt' | 'payment' | 'chargeoff' | 'dailyIncpay'

type Blank = ''

export interface FinanceFilterForm {
  dateRange: number[]
  bizType: number | Blank
  bizId: string
  memberId: string
  accountId: string
  settleType: number | Blank
  state: number | Blank
  keyword: string
}

export const STATE_CHOICES = [
  { name: '全 部', value: '' },
  { name: '待审核', value: 0 },
  { name: '已审核', value: 1 },
  { name: '待核销', value: 2 },
  { name: '已完成', value: 9 },
] as const

const MODE_KINDS: Record<FilterMode, SettleKind | undefined> = {
  receipt: 'receipt',
  payment: 'payment',
  chargeoff: 'chargeoff',
  dailyIncpay: undefined,
}

/** The "业务类别" choices of a list: "全 部", then the settle types of its kind. */
export function typeChoices(mode: FilterMode): { name: string; value: number | Blank }[] {
  const kind = MODE_KINDS[mode]
  return [{ name: '全 部', value: '' }, ...SETTLE_ORDERS_TYPES.filter((t) => kind && t.type === kind)]
}

export function startFilter(): FinanceFilterForm {
  return {
    dateRange: defaultDateRange(),
    bizType: 1,
    bizId: '',
    memberId: '',
    accountId: '',
    settleType: '',
    state: '',
    keyword: '',
  }
}

/**
 * What a list request sends: the range's two ends, and a chosen state as a
 * one-element list. The party kind goes only with a party: alone it is just
 * the picker's kind, and would hide every record of the other kind or of none.
 */
export function filtersOf(form: FinanceFilterForm): Record<string, unknown> {
  const { dateRange, bizType, ...rest } = form
  const filters: Record<string, unknown> = { ...rest, state: form.state === '' ? [] : [form.state] }
  if (form.bizId) filters.bizType = bizType
  if (dateRange?.[0] && dateRange?.[1]) Object.assign(filters, { startDay: dateRange[0], endDay: dateRange[1] })
  return filters
}

export type FilterValues = Partial<Record<keyof FinanceFilterForm | 'startDay' | 'endDay', unknown>>

const numberOrBlank = (value: unknown): number | Blank => (value === undefined || value === '' ? '' : Number(value))
const textOf = (value: unknown) => (value === undefined || value === null ? '' : String(value))

/** Values from another screen; the range only when both ends are given, every other field empty when absent. */
export function applyFilters(form: FinanceFilterForm, values: FilterValues): void {
  if (values.startDay && values.endDay) form.dateRange = [Number(values.startDay), Number(values.endDay)]
  Object.assign(form, {
    keyword: textOf(values.keyword),
    accountId: textOf(values.accountId),
    bizType: numberOrBlank(values.bizType),
    bizId: textOf(values.bizId),
    memberId: textOf(values.memberId),
    state: numberOrBlank(values.state),
    settleType: numberOrBlank(values.settleType),
  })
}

/** The filters a list was opened with: a range, a party, a member; none gives undefined. */
export function routeFilters(query: Record<string, unknown>): FilterValues | undefined {
  const found: FilterValues = {}
  if (query.startDay && query.endDay) Object.assign(found, { startDay: Number(query.startDay), endDay: Number(query.endDay) })
  if (query.bizId && query.bizType) Object.assign(found, { bizId: query.bizId, bizType: Number(query.bizType) })
  if (query.memberId) found.memberId = query.memberId
  return Object.keys(found).length ? found : undefined
}
