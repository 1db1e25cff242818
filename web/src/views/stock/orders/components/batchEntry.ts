/** The batch dialog's rows: taken from stock oldest first, or new ones, and the entries they confirm into. */
import dayjs from 'dayjs'
import type { StockBatch } from '@/api/stock/types'
import { Dec, toNumber } from '@/utils/decimal'
import { isExpired } from '../../batchState'
import { formatUnitQty, toBaseQty, toUnitQty, type GoodsUnit } from '@/utils/unitQty'

const DAY_MS = 86_400_000
export const DEFAULT_PERIOD_DAYS = 365

export interface BatchRow {
  key: string
  bn: string
  prod_date: number | null
  period_num: number | null
  expire_date: number | null
  /** In whole units of the line's unit. */
  quantity: number
  /** The ledger's batch, for rows taken from stock. */
  bn_id?: string
  expired?: boolean
  /** What the batch holds, in whole units of the line's unit. */
  available?: number
  stockText?: string
}

export type BatchEntry = {
  bn: string
  bn_id?: string
  prod_date: number | null
  expire_date: number | null
  period_num: number | null
  /** In base units. */
  quantity: number
  unit: string
}

let keySeq = 0
const nextKey = () => `bn-${++keySeq}`

/** The one unit a dialog converts with when it has no unit list: the line's own. */
export const lineUnitOnly = (unit: string): GoodsUnit[] => [{ unit, scale: 1 }]

/** A stock batch as a row: its whole units in the line's unit, and how much of the request it takes. */
export function stockBatchRow(batch: StockBatch, take: number, unit: string, units: readonly GoodsUnit[], now: number): BatchRow {
  return {
    key: nextKey(),
    bn: batch.bn,
    bn_id: batch._id,
    prod_date: batch.prod_date,
    period_num: batch.period_num,
    expire_date: batch.expire_date,
    quantity: take,
    available: availableUnits(batch.quantity, unit, units),
    stockText: formatUnitQty(batch.quantity, units, unit),
    expired: isExpired(batch.expire_date, now),
  }
}

/** A batch's base quantity as whole units of the line's unit: 7 base units in a unit of 3 offer 2. */
export function availableUnits(baseQuantity: number, unit: string, units: readonly GoodsUnit[]): number {
  return Math.max(Math.floor(Number(toUnitQty(toNumber(baseQuantity), unit, units))), 0)
}

/** Fills the request from the batches in their order, each giving at most its whole units; later ones get 0. */
export function allocateBatches(
  batches: readonly StockBatch[],
  requested: number,
  unit: string,
  units: readonly GoodsUnit[],
  now: number,
): BatchRow[] {
  let remaining = requested
  return batches.map((batch) => {
    const take = Math.max(Math.min(availableUnits(batch.quantity, unit, units), remaining), 0)
    remaining -= take
    return stockBatchRow(batch, take, unit, units, now)
  })
}

/** The expiry date a production date and a shelf life give; null unless both are set. */
export function expireDateOf(prodDate: number | null, periodNum: number | null): number | null {
  const days = toNumber(periodNum)
  if (!prodDate || days <= 0) return null
  return dayjs(prodDate).add(days, 'day').valueOf()
}

/** A new incoming batch: today's number, a year's shelf life. */
export function newBatchRow(now: number, quantity = 1): BatchRow {
  return {
    key: nextKey(),
    bn: dayjs(now).format('YYYYMMDD'),
    prod_date: now,
    period_num: DEFAULT_PERIOD_DAYS,
    expire_date: expireDateOf(now, DEFAULT_PERIOD_DAYS),
    quantity,
  }
}

/** A line's current entries as rows, shown in the line's unit. */
export function entryRows(entries: readonly Record<string, unknown>[], unit: string, units: readonly GoodsUnit[]): BatchRow[] {
  return entries.map((entry) => ({
    key: nextKey(),
    bn: String(entry.bn ?? ''),
    bn_id: entry.bn_id ? String(entry.bn_id) : undefined,
    prod_date: (entry.prod_date as number | null) ?? null,
    period_num: (entry.period_num as number | null) ?? null,
    expire_date: (entry.expire_date as number | null) ?? null,
    quantity: Number(toUnitQty(toNumber(entry.quantity), unit, units)),
  }))
}

/** Whole days to the expiry date, 0 once past; null without a date. */
export function daysLeft(expireDate: number | null, now: number): number | null {
  if (!expireDate) return null
  return Math.max(Math.floor((expireDate - now) / DAY_MS), 0)
}

/** Why a batch found by its number cannot be added; "" when it can. */
export function foundBatchRefusal(found: StockBatch | null, text: string): string {
  if (!found?.bn) return '该批次不在库：' + text
  if (Number(found.state) !== 1) return '该批次不可用：' + text
  return ''
}

export const sumRows = (rows: readonly BatchRow[]) =>
  rows
    .reduce((sum, row) => sum.plus(toNumber(row.quantity)), new Dec(0))
    .toDecimalPlaces(2)
    .toNumber()

export interface BatchConfirmOptions {
  unit: string
  units: readonly GoodsUnit[]
  /** In the line's unit; 0 for none. */
  max?: number
}

export type BatchConfirm = { refusal: string } | { quantity: number; list: BatchEntry[] }

/** The rows as entries in base units, the empty ones dropped, checked in the dialog's order. */
export function confirmBatches(rows: readonly BatchRow[], { unit, units, max = 0 }: BatchConfirmOptions): BatchConfirm {
  const list: BatchEntry[] = rows
    .map((row) => ({
      bn: row.bn?.trim() ?? '',
      prod_date: row.prod_date,
      expire_date: row.expire_date,
      period_num: row.period_num,
      quantity: Number(toBaseQty(toNumber(row.quantity), unit, units)),
      unit,
      ...(row.bn_id ? { bn_id: row.bn_id } : {}),
    }))
    .filter((entry) => entry.quantity > 0)
  const total = list
    .reduce((sum, entry) => sum.plus(entry.quantity), new Dec(0))
    .toDecimalPlaces(2)
    .toNumber()
  if (!(total > 0)) return { refusal: '批次总数量必须大于0' }
  const unnamed = list.findIndex((entry) => !entry.bn)
  if (unnamed >= 0) return { refusal: `#${unnamed + 1}：批次号不能为空` }
  const fractional = list.findIndex((entry) => !Number.isInteger(entry.quantity))
  if (fractional >= 0) return { refusal: `#${fractional + 1}：批次数量需为整数，请调整数量或录入单位` }
  if (max > 0 && total > Number(toBaseQty(max, unit, units))) return { refusal: `总数量不能超过 ${max} ${unit}` }
  return { quantity: total, list }
}

/** The line's quantity for a confirmed base total: 2 箱 of 12 are 24 base units and stay 2 箱. */
export function lineQuantityOf(total: number, unit: string, units: readonly GoodsUnit[]): number {
  return Number(toUnitQty(total, unit, units))
}

/** Base units in one of the line's unit. */
export function scaleOf(unit: string, units: readonly GoodsUnit[]): number {
  return Number(units.find((entry) => entry.unit === unit)?.scale) || 1
}
