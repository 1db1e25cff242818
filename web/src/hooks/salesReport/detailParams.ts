/** What the figures dialog of a target report's row is opened with, and the document list it leads to. */
import { TRADE_KINDS } from '@/hooks/orders/tradeKinds'
import type { DetailList, DetailView } from './reportFigures'
import type { GroupBy, ReportType, TargetScreen } from './reportKinds'
import type { RankedRow, ReportFilter } from './reportRows'

export interface DetailParams extends ReportFilter {
  title: string
  type: ReportType
  targetId: string
  version: 2
  viewMode: DetailView
  storeId?: string
  goodsId?: string
  memberId?: string
}

export interface DetailSource {
  row: RankedRow
  filter: ReportFilter
  type: ReportType
  targetId: string
  groupBy: GroupBy
}

type Ids = Pick<DetailParams, 'viewMode' | 'storeId' | 'goodsId' | 'memberId'>

/** The ids that narrow the lists to the row: the target's own, and the row's when it is a customer or goods. */
function idsOf(screen: TargetScreen, { row, type, targetId, groupBy }: DetailSource): Ids {
  const byGoods = groupBy === 'goods'
  const rowAs = (grouping: GroupBy) => (groupBy === grouping ? row._id : undefined)
  switch (screen) {
    case 'goods':
      return { viewMode: 'goods', storeId: rowAs('store'), goodsId: type === 'goods' ? targetId : undefined }
    case 'store':
      return { viewMode: byGoods ? 'goods' : 'orders', storeId: targetId, goodsId: rowAs('goods') }
    case 'member':
      return { viewMode: byGoods ? 'goods' : 'orders', memberId: targetId, goodsId: rowAs('goods'), storeId: rowAs('store') }
  }
}

const given = <T extends object>(record: T): T =>
  Object.fromEntries(Object.entries(record).filter(([, value]) => value !== undefined)) as T

export function detailParams(screen: TargetScreen, source: DetailSource): DetailParams {
  const { row, filter, type, targetId } = source
  return given({ title: row.name, ...filter, type, targetId, version: 2, ...idsOf(screen, source) })
}

const LIST_KINDS = { orders: 'sales', refund: 'sales-refund' } as const

/** The sales order or return list with the dialog's parameters: it narrows itself by their dates and ids. */
export function detailListRoute(list: DetailList, params: DetailParams, now: number) {
  return { path: TRADE_KINDS[LIST_KINDS[list]].routes.list, query: { ...params, t: now } }
}
