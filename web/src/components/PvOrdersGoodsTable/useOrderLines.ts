import { computed, nextTick, ref, shallowReactive, shallowRef, toRaw, type Ref } from 'vue'
import { dynamicApi } from '@/api/dynamic'
import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { rowFormula, type FormulaColumn } from '@/utils/formula'
import { failureText } from '@/utils/failureText'
import { defaultLayout } from './lineColumns'
import {
  blankLine,
  buildLine,
  exchangeReturnLine,
  isBlankLine,
  isNamedLine,
  lineFromCents,
  mainPriceField,
  resultLines,
  settleFigures,
  summarize,
  type LineKind,
  type LinesSummary,
  type OrdersLine,
} from './orderLines'

export const SUMMARY_DELAY_MS = 100

interface RowState {
  /** The line whose recalculation runs or failed last, by identity. */
  line: OrdersLine | null
  loading: boolean
  error: boolean
  message: string
}

interface OrderLinesOptions {
  columns: Ref<readonly ThemeColumn[]>
  ordersType: Ref<string>
  onChange: (summary: LinesSummary) => void
}

/** The lines of one document being edited, their recalculation and their totals. */
export function useOrderLines({ columns, ordersType, onChange }: OrderLinesOptions) {
  const lines = ref<OrdersLine[]>([])
  // Shallow, so that the line it names stays the raw line it is compared with.
  const rowState = shallowReactive<RowState>({ line: null, loading: false, error: false, message: '' })
  const summary = shallowRef<LinesSummary>(summarize([], false))
  /** The column whose cell the user left last keeps its typed value through the formulas. */
  const changedField = ref('')

  const layout = computed(() => (columns.value.length ? columns.value : defaultLayout()))
  const shows = (name: string) => layout.value.some((column) => column.name === name)
  const showsOriPrice = computed(() => shows('goods_ori_price'))
  const showsRate = computed(() => shows('goods_rate') || showsOriPrice.value)
  const formulaColumns = computed(() => columns.value.filter((column) => column.valueFunc))
  const mainPrice = computed(() => mainPriceField(ordersType.value))
  const rowIndex = computed(() => (rowState.line ? lines.value.findIndex((line) => toRaw(line) === rowState.line) : -1))

  let keySeq = 0
  // Rows need a key of their own for dragging; "__" keys never leave the editor.
  const keyed = (line: OrdersLine) => {
    line.__key ??= ++keySeq
    return line
  }
  const newBlank = () => keyed(blankLine())

  let summaryTimer: ReturnType<typeof setTimeout> | undefined
  let recalcSeq = 0
  const latestRecalc = new WeakMap<OrdersLine, number>()

  // Plain reads: going through the reactive proxies costs more than the sums themselves.
  const rawLines = () => toRaw(lines.value)

  function refreshSummary(): LinesSummary {
    summary.value = summarize(rawLines().filter(isNamedLine), showsOriPrice.value)
    return summary.value
  }

  function fireChange(): void {
    clearTimeout(summaryTimer)
    summaryTimer = undefined
    onChange(refreshSummary())
  }

  function scheduleSummary(): void {
    clearTimeout(summaryTimer)
    summaryTimer = setTimeout(fireChange, SUMMARY_DELAY_MS)
  }

  const isListed = (raw: OrdersLine) => rawLines().includes(raw)
  const isLatest = (raw: OrdersLine, seq: number) => latestRecalc.get(raw) === seq && isListed(raw)

  function markRow(raw: OrdersLine, loading: boolean): void {
    Object.assign(rowState, { line: raw, loading, error: false, message: '' })
  }

  async function computeFormulas(line: OrdersLine): Promise<void> {
    const raw = toRaw(line)
    const seq = ++recalcSeq
    latestRecalc.set(raw, seq)
    const formulas: FormulaColumn[] = formulaColumns.value.map((column) => ({
      ...column,
      inputChange: column.name === changedField.value,
    }))
    for (const column of formulas) if (!column.inputChange) line[column.name] = ''
    markRow(raw, true)
    try {
      const computed = await rowFormula.getRowData({ ...raw }, formulas, dynamicApi.getRowDatas)
      // A slower, older computation or one for a removed line must not land anywhere.
      if (isLatest(raw, seq)) Object.assign(line, computed)
      if (rowState.line === raw && latestRecalc.get(raw) === seq) rowState.loading = false
    } catch (error) {
      if (rowState.line === raw && latestRecalc.get(raw) === seq) {
        Object.assign(rowState, { loading: false, error: true, message: failureText(error) })
      }
    }
  }

  /** Brings a line's figures up to date and schedules the totals. */
  async function recalc(line: OrdersLine): Promise<void> {
    settleFigures(line, showsOriPrice.value)
    if (formulaColumns.value.length) await computeFormulas(line)
    else markRow(toRaw(line), false)
    scheduleSummary()
  }

  function ensureBlank(): void {
    const last = lines.value[lines.value.length - 1]
    if (!last || !isBlankLine(last)) lines.value.push(newBlank())
  }

  function initData(data: readonly OrdersLine[], inCents = false): Promise<void[]> {
    lines.value = data.map((line) => keyed(inCents ? lineFromCents(line, layout.value) : { ...line }))
    const done = Promise.all(lines.value.filter(isNamedLine).map(recalc))
    ensureBlank()
    fireChange()
    return done
  }

  /** Merges by index only strictly above the last line, so the trailing blank line stays last. */
  function addData(data: OrdersLine, index = -1): Promise<void> {
    const lastIndex = lines.value.length - 1
    let target: OrdersLine
    if (index >= 0 && index < lastIndex) target = lines.value[index]
    else if (lastIndex >= 0 && isBlankLine(lines.value[lastIndex])) target = lines.value[lastIndex]
    else target = lines.value[lines.value.push(newBlank()) - 1]
    Object.assign(target, data)
    return isNamedLine(target) ? recalc(target) : Promise.resolve()
  }

  /** Picked variants as lines, the first at `index` when given; an exchange first takes the goods back. */
  async function addRecords(records: readonly OrdersLine[], kind?: LineKind, index = -1): Promise<void> {
    await nextTick()
    const options = { columns: layout.value, mainPrice: mainPrice.value, showsRate: showsRate.value }
    const added: Promise<void>[] = []
    records.forEach((record, i) => {
      const line = buildLine(record, kind, options)
      if (kind === 'exchange') added.push(addData(exchangeReturnLine(line)))
      added.push(addData(line, i === 0 && kind !== 'exchange' ? index : -1))
    })
    scheduleSummary()
    ensureBlank()
    await Promise.all(added)
  }

  function insertAfter(index: number): void {
    lines.value.splice(index + 1, 0, newBlank())
    scheduleSummary()
  }

  function removeLine(index: number): void {
    const [removed] = lines.value.splice(index, 1)
    if (removed && toRaw(removed) === rowState.line)
      Object.assign(rowState, { line: null, loading: false, error: false, message: '' })
    if (!lines.value.length) lines.value.push(newBlank())
    scheduleSummary()
  }

  function clearData(): void {
    lines.value = [newBlank()]
    Object.assign(rowState, { line: null, loading: false, error: false, message: '' })
    refreshSummary()
  }

  return {
    lines,
    rowState,
    rowIndex,
    summary,
    changedField,
    layout,
    showsOriPrice,
    showsRate,
    mainPrice,
    recalc,
    scheduleSummary,
    ensureBlank,
    insertAfter,
    removeLine,
    initData,
    addData,
    addRecords,
    clearData,
    getListData: () => lines.value.filter(isNamedLine),
    getResultData: () => resultLines(rawLines(), layout.value),
    getSummaryData: refreshSummary,
    stop: () => clearTimeout(summaryTimer),
  }
}
