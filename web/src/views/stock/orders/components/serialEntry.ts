/** The serial dialog's list: pasted, generated or scanned numbers, and the entries it confirms. */
import type { FoundSerial } from '@/api/stock/types'

export type SerialRow = {
  sn: string
  remark: string
  /** The dialog's row key, so a number can be edited in place. */
  id?: number
}

let keySeq = 0
export const serialRow = (sn: string, remark = ''): SerialRow => ({ sn, remark, id: ++keySeq })

/** Pasted text split at commas (either width) and line breaks, trimmed, empty pieces dropped. */
export const splitSerials = (text: string): string[] =>
  text
    .split(/[,，\r\n]+/)
    .map((piece) => piece.trim())
    .filter(Boolean)

/** Appends each number not listed yet, once; answers how many were added. */
export function addSerials(rows: SerialRow[], numbers: readonly string[]): number {
  const listed = new Set(rows.map((row) => row.sn))
  let added = 0
  for (const sn of numbers) {
    if (listed.has(sn)) continue
    listed.add(sn)
    rows.push(serialRow(sn))
    added++
  }
  return added
}

/** prefix + (start + k) for k below count, in plain decimal; a refusal when start or count is unusable. */
export function generateSerials(prefix: string, start: number | undefined, count: number | undefined): string[] | string {
  if (!start || !count || count < 1 || !Number.isInteger(start) || !Number.isInteger(count)) return '请输入正确的起始序号和个数'
  return Array.from({ length: count }, (_, k) => `${prefix}${start + k}`)
}

/** Why a scanned number cannot be taken out; "" when it can. */
export function foundSerialRefusal(found: FoundSerial | null, text: string): string {
  if (!found?.sn) return '该序列号不在库：' + text
  if (Number(found.state) === 2) return '该序列号已出库：' + text
  if (Number(found.state) !== 1) return '该序列号不可用：' + text
  return ''
}

/** The rows as entries, or the first reason they cannot be: outgoing lists are capped at the request. */
export function confirmSerials(rows: readonly SerialRow[], outgoing: boolean, requested: number): SerialRow[] | string {
  if (!rows.length) return '请添加序列号'
  const blank = rows.findIndex((row) => !row.sn?.trim())
  if (blank >= 0) return `#${blank + 1}：序列号不能为空`
  if (outgoing && rows.length > requested) return `最多允许添加 ${requested} 个序列号`
  return rows.map((row) => ({ sn: row.sn.trim(), remark: row.remark ?? '' }))
}
