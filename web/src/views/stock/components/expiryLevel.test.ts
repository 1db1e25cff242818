import { describe, expect, it } from 'vitest'
import { expiryTag } from './expiryLevel'

describe('expiry of a warned batch', () => {
  it.each([
    {
      what: '15 days left of 30',
      row: { expired: false, residue_days: 15, goods: { bn_warning: 30 } },
      tag: ['danger', 'orange', '剩余15天'],
    },
    {
      what: '16 days left of 30',
      row: { expired: false, residue_days: 16, goods: { bn_warning: 30 } },
      tag: ['warn', 'gold', '剩余16天'],
    },
    { what: 'expired', row: { expired: true, residue_days: 0, goods: { bn_warning: 30 } }, tag: ['expired', 'red', '已过期'] },
    {
      what: 'no warning days',
      row: { expired: false, residue_days: 1, goods: { bn_warning: null } },
      tag: ['warn', 'gold', '剩余1天'],
    },
    { what: 'days unknown', row: { expired: false, goods: { bn_warning: 30 } }, tag: ['warn', 'gold', '有效期未知'] },
  ])('$what', ({ row, tag }) => {
    const { level, color, text } = expiryTag(row)
    expect([level, color, text]).toEqual(tag)
  })
})
