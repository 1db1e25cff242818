import { describe, expect, it } from 'vitest'
import { formatMixedUnitQty, formatUnitQty, splitUnitQty, storeUnitPrice, toBaseQty, toUnitQty } from './unitQty'

const units = [
  { unit: '瓶', scale: 1 },
  { unit: '箱', scale: 12 },
]

describe('quantity helpers', () => {
  it('converts between units and refuses an unknown one', () => {
    expect(toBaseQty(2, '箱', units)).toBe(24)
    expect(toUnitQty(30, '箱', units)).toBe(2.5)
    expect(toUnitQty(10, '箱', units)).toBe(0.833)
    expect(toBaseQty('', '箱', units)).toBe('')
    expect(toBaseQty(2, '', units)).toBe(2)
    expect(() => toBaseQty(2, '桶', units)).toThrow('单位不存在：桶')
    expect(() => toUnitQty(2, '桶', units)).toThrow('单位不存在：桶')
  })

  it.each([
    [
      13.5,
      [
        { unit: '箱', scale: 12, value: 1 },
        { unit: '瓶', scale: 1, value: 1.5 },
      ],
    ],
    [
      -14,
      [
        { unit: '箱', scale: 12, value: -1 },
        { unit: '瓶', scale: 1, value: -2 },
      ],
    ],
    [
      0,
      [
        { unit: '箱', scale: 12, value: 0 },
        { unit: '瓶', scale: 1, value: 0 },
      ],
    ],
    [Infinity, [{ unit: '瓶', scale: 1, value: 0 }]],
    ['x', [{ unit: '瓶', scale: 1, value: 0 }]],
  ])('splits %s over box and bottle', (qty, parts) => {
    expect(splitUnitQty(qty, units, '瓶')).toEqual(parts)
  })

  it('splits without units into the base unit', () => {
    expect(splitUnitQty(7, [], '个')).toEqual([{ unit: '个', scale: 1, value: 7 }])
  })

  it.each([
    [14, units, '1箱2瓶'],
    [-14, units, '-1箱2瓶'],
    [0, units, '0瓶'],
    [24, units, '2箱'],
    [5, [], '5瓶'],
  ])('reads %s as mixed units', (qty, list, text) => {
    expect(formatMixedUnitQty(qty, list, '瓶')).toBe(text)
  })

  it.each([
    [0, units, '箱', '0箱'],
    [14, units, '箱', '1箱2瓶'],
    [14, units, '瓶', '14瓶'],
    [14, [], '个', '14个'],
    [14, units, '桶', '14桶'],
  ])('formats %s with unit %s', (qty, list, unit, text) => {
    expect(formatUnitQty(qty, list, unit)).toBe(text)
  })

  it('prices a unit from the first customer price', () => {
    expect(storeUnitPrice({ store_prices: [{ price: 1200, scale: 12 }, { price: 1 }] }, 6)).toBe(600)
    expect(storeUnitPrice({ store_prices: [{ price: 250 }] })).toBe(250)
    expect(storeUnitPrice({})).toBe(0)
  })
})
