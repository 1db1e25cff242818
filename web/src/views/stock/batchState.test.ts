import { describe, expect, it } from 'vitest'
import { batchListTag, expiryLevel, expiryText, movementText, shownBatchState, validityText } from './batchState'

const NOW = new Date(2026, 5, 15, 12).getTime()
const HOUR = 3_600_000

describe('batch validity', () => {
  it.each([
    { expire: null, text: '~' },
    { expire: NOW, text: '已过期' },
    { expire: NOW - 24 * HOUR, text: '已过期' },
    { expire: NOW + 36 * HOUR, text: '2 天' },
    { expire: NOW + 24 * HOUR, text: '1 天' },
  ])('expiring at $expire reads "$text"', ({ expire, text }) => expect(validityText(expire, NOW)).toBe(text))

  it.each([
    { batch: { state: 1, expire_date: NOW - 24 * HOUR }, shown: 2, tag: '已到期' },
    { batch: { state: 1, expire_date: NOW + HOUR }, shown: 1, tag: '' },
    { batch: { state: 2, expire_date: null }, shown: 2, tag: '已到期' },
    { batch: { state: 3, expire_date: NOW - 24 * HOUR }, shown: 3, tag: '已作废' },
  ])('state $batch.state shows $shown, tagged "$tag"', ({ batch, shown, tag }) => {
    expect(shownBatchState(batch, NOW)).toBe(shown)
    expect(batchListTag(batch, NOW)).toBe(tag)
  })

  it.each([
    { row: { residue_days: 15 }, warn: 30, level: 'danger', text: '剩余15天' },
    { row: { residue_days: 16 }, warn: 30, level: 'warn', text: '剩余16天' },
    { row: { residue_days: 1 }, warn: 0, level: 'warn', text: '剩余1天' },
    { row: { expired: true, residue_days: 0 }, warn: 30, level: 'expired', text: '已过期' },
    { row: {}, warn: 30, level: 'warn', text: '有效期未知' },
  ])('$row at $warn warning days is $level', ({ row, warn, level, text }) => {
    expect(expiryLevel(row, warn)).toBe(level)
    expect(expiryText(row)).toBe(text)
  })
})

describe('a movement of a serial or batch', () => {
  it.each([
    { record: { type: 1, stk_type: 9 }, text: '入库' },
    { record: { type: -1, stk_type: -1 }, text: '出库' },
    { record: { type: 1, stk_type: -9 }, text: '入库(撤销)' },
    { record: { type: -1, stk_type: 2 }, text: '出库(撤销)' },
    { record: { type: -1, stk_type: 0 }, text: '出库' },
    { record: { type: 1, stk_type: null }, text: '入库' },
  ])('$record reads $text', ({ record, text }) => expect(movementText(record)).toBe(text))
})
