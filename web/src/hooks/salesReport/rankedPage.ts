import type { SalesStatsRow } from '@/api/sales/report'

/** The reports' answers are those of the second version of their actions. */
export const REPORT_VERSION = 2

/** A ranked table shows the first page of the ranking: the top entries, no pager. */
export const RANKED_PAGE = { pageNo: 1, pageSize: 10 } as const

type RankedAnswer = { data?: SalesStatsRow[] | { data?: SalesStatsRow[] } | null }

/** The rows of a ranked answer, a plain list or a page of one. */
export async function rankedPage(answer: Promise<RankedAnswer>): Promise<SalesStatsRow[]> {
  const { data } = await answer
  return (Array.isArray(data) ? data : data?.data) ?? []
}
