import { describe, expect, it } from 'vitest'
import { unitInputsOf, unitInputsTotal } from './unitInputs'

const units = [
  { unit: '瓶', scale: 1 },
  { unit: '箱', scale: 12 },
]

describe('mixed-unit inputs', () => {
  it.each([
    { what: '14 typed into bottles', typed: [0, 14], total: 14, shown: [1, 2] },
    { what: '1 box and 14 bottles', typed: [1, 14], total: 26, shown: [2, 2] },
    { what: 'a negative quantity', typed: [0, -14], total: -14, shown: [-1, -2] },
    { what: 'fractions of a bottle', typed: [0, 12.5], total: 12.5, shown: [1, 0.5] },
  ])('$what', ({ typed, total, shown }) => {
    const parts = unitInputsOf(0, units).map((part, i) => ({ ...part, value: typed[i] }))
    expect(unitInputsTotal(parts)).toBe(total)
    expect(unitInputsOf(total, units).map((part) => part.value)).toEqual(shown)
  })

  it('shows no input without units, and boxes first', () => {
    expect(unitInputsOf(5, [])).toEqual([])
    expect(unitInputsOf(14, units).map((part) => part.unit)).toEqual(['箱', '瓶'])
  })
})
