/**
 * What differs between the sales report screens: the overview's tabs and,
 * per target report, its groupings, its row names, its cards and the words of
 * its subtitle. The shared target report reads this table.
 */
import type { SalesStatsRow } from '@/api/sales/report'

export type ReportType = 'store' | 'goods' | 'category' | 'brand' | 'member'
export type GroupBy = 'goods' | 'store' | 'date'
/** The three target reports: of a customer, of a goods, category or brand, of a member. */
export type TargetScreen = 'store' | 'goods' | 'member'
/** Which summary a target report's cards read: line figures, or document figures. */
export type FiguresShape = 'goods' | 'orders'

export interface OverviewTab {
  type: ReportType
  title: string
  code: string
}

export const OVERVIEW_TABS: readonly OverviewTab[] = [
  { type: 'store', title: '按客户', code: 'sales-store-report' },
  { type: 'goods', title: '按商品', code: 'sales-goods-report' },
  { type: 'category', title: '按分类', code: 'sales-category-report' },
  { type: 'brand', title: '按品牌', code: 'sales-brand-report' },
  { type: 'member', title: '按员工', code: 'sales-member-report' },
]

/** The tabs whose code the member holds, in their order: the first of them opens. */
export function shownTabs(holds: (code: string) => boolean): OverviewTab[] {
  return OVERVIEW_TABS.filter((tab) => holds(tab.code))
}

export interface Grouping {
  groupBy: GroupBy
  title: string
}

type NameField = keyof SalesStatsRow & string

export interface TargetScreenRules {
  /** Tabs of the grouped table; the first is the default. */
  groupings: readonly Grouping[]
  /** A row's name is the first of these it has. */
  nameFields: readonly NameField[]
  figures: FiguresShape
}

const BY_STORE: Grouping = { groupBy: 'store', title: '按客户统计' }
const BY_GOODS: Grouping = { groupBy: 'goods', title: '按商品统计' }
const BY_DATE: Grouping = { groupBy: 'date', title: '按日期统计' }

export const TARGET_SCREENS: Record<TargetScreen, TargetScreenRules> = {
  store: { groupings: [BY_GOODS, BY_DATE], nameFields: ['name', 'goods_name', 'date'], figures: 'orders' },
  goods: { groupings: [BY_STORE, BY_DATE], nameFields: ['name', 'biz_name', 'store_name', 'date'], figures: 'goods' },
  // Grouped by customer, a member's rows are named by the customer.
  member: { groupings: [BY_STORE, BY_GOODS, BY_DATE], nameFields: ['name', 'goods_name', 'biz_name', 'date'], figures: 'orders' },
}

const GOODS_KINDS = ['goods', 'category', 'brand'] as const
type GoodsKind = (typeof GOODS_KINDS)[number]
const GOODS_KIND_WORDS: Record<GoodsKind, string> = { goods: '商品', category: '类别', brand: '品牌' }

/** The `type` a target report asks for: fixed by the screen, or the goods report's kind from its route. */
export function targetType(screen: TargetScreen, queryType: unknown): ReportType {
  if (screen !== 'goods') return screen
  return GOODS_KINDS.find((kind) => kind === queryType) ?? 'goods'
}

/**
 * The header's subtitle. The goods report prefers the name it was opened
 * with; the customer and member reports prefer the summary's.
 */
export function targetSubtitle(screen: TargetScreen, type: ReportType, title: string, summaryName = ''): string {
  if (screen === 'goods') return `${GOODS_KIND_WORDS[type as GoodsKind] ?? GOODS_KIND_WORDS.goods}:${title || summaryName}`
  const word = screen === 'store' ? '客户' : '成员'
  return ` ${word}:${summaryName || title}`
}
