import { computed, ref, shallowRef } from 'vue'
import { useRoute } from 'vue-router'
import { salesReportApi, type SalesStatsRow } from '@/api/sales/report'
import { useLatestRequest } from '@/hooks/useLatestRequest'
import { detailParams } from './detailParams'
import { summaryCards } from './reportFigures'
import { TARGET_SCREENS, targetSubtitle, targetType, type GroupBy, type TargetScreen } from './reportKinds'
import { targetRow, type RankedRow, type ReportFilter } from './reportRows'
import { RANKED_PAGE, rankedPage, REPORT_VERSION } from './rankedPage'

/**
 * One target's report: the target and dates from the route, its summary
 * for the cards and its rows for the chosen grouping.
 */
export function useTargetReport(screen: TargetScreen) {
  const route = useRoute()
  const rules = TARGET_SCREENS[screen]
  const targetId = String(route.params.targetId ?? '')
  const type = targetType(screen, route.query.type)
  const title = String(route.query.title ?? '')
  const startDay = Number(route.query.startDay) || undefined
  const endDay = Number(route.query.endDay) || undefined
  /** The dates the report was opened with; none when either end is missing. */
  const givenRange: Partial<ReportFilter> = startDay && endDay ? { startDay, endDay } : {}

  const groupBy = ref<GroupBy>(rules.groupings[0].groupBy)
  const summary = shallowRef<SalesStatsRow>({})
  const rows = shallowRef<RankedRow[]>([])
  const loading = ref(false)
  let filter: ReportFilter = { keyword: '' }
  const latestRows = useLatestRequest()

  const subtitle = computed(() => targetSubtitle(screen, type, title, summary.value.name))
  const cards = computed(() => summaryCards(rules.figures, summary.value))
  const scope = () => ({ ...filter, type, targetId, version: REPORT_VERSION })

  async function loadSummary() {
    try {
      const { data } = await salesReportApi.getSalesStatsData(scope())
      summary.value = data?.data?.[0] ?? {}
    } catch {
      // Shown by the request layer; the cards keep their figures.
    }
  }

  async function loadRows() {
    loading.value = true
    try {
      const { current, value } = await latestRows(() =>
        rankedPage(salesReportApi.listSalesStatsDetail({ ...RANKED_PAGE, ...scope(), groupBy: groupBy.value })),
      )
      if (current) rows.value = value.map((row) => targetRow(screen, row))
    } catch {
      // Shown by the request layer; the table keeps its rows.
    } finally {
      loading.value = false
    }
  }

  function search(next: ReportFilter) {
    filter = next
    return Promise.all([loadSummary(), loadRows()])
  }

  function changeGrouping(next: GroupBy) {
    groupBy.value = next
    return loadRows()
  }

  const paramsOf = (row: RankedRow) => detailParams(screen, { row, filter, type, targetId, groupBy: groupBy.value })

  return { rules, type, givenRange, groupBy, summary, rows, loading, subtitle, cards, search, loadRows, changeGrouping, paramsOf }
}
