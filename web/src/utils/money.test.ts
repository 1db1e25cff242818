import { describe, expect, it } from 'vitest'
import { cent2yuanToFixed, centsToYuan, mapMoneyFields, roundMoney, roundNumber, toFixed, toPercent, yuanToCents } from './money'

describe('centsToYuan', () => {
  it.each([
    [12345, 123.45],
    [1, 0.01],
    [0.5, 0.005],
    [0.05, 0.001],
    [0.04, 0],
    [-150, -1.5],
    [-0.05, -0.001],
    ['1999', 19.99],
    [undefined, 0],
    [null, 0],
    ['', 0],
  ])('%s fen is %s yuan', (fen, yuan) => {
    expect(centsToYuan(fen)).toBe(yuan)
  })
})

describe('yuanToCents', () => {
  it.each([
    [19.99, 1999],
    [0.001, 0.1],
    [12.345, 1234.5],
    [1.005, 100.5],
    [0.0005, 0.1],
    [0.1 + 0.2, 30],
    [-3.21, -321],
    [undefined, 0],
  ])('%s yuan is %s fen', (yuan, fen) => {
    expect(yuanToCents(yuan)).toBe(fen)
  })
})

describe('roundNumber and roundMoney', () => {
  it.each([
    // the binary value of 1.005 lies below 1.005, so it rounds down
    [1.005, 2, 1],
    [1.015, 2, 1.01],
    [0.125, 2, 0.13],
    [-0.125, 2, -0.13],
    [2.5, 0, 3],
    [-2.5, 0, -3],
    [1.23456, 3, 1.235],
    [undefined, 3, 0],
  ])('roundNumber(%s, %s) = %s', (value, digits, expected) => {
    expect(roundNumber(value, digits)).toBe(expected)
  })

  it('rounds to three places by default and money to two', () => {
    expect(roundNumber(1.23456)).toBe(1.235)
    expect(roundMoney(1.23456)).toBe(1.23)
    expect(Object.is(roundNumber(-0.0001, 2), 0)).toBe(true)
  })
})

describe('toFixed and cent2yuanToFixed', () => {
  it.each([
    [1.235, 3, '1.235'],
    [1.23, 3, '1.23'],
    [1.2, 3, '1.20'],
    [5, 3, '5.00'],
    [10, 0, '10.00'],
    [7, 0, '7'],
    [1.005, 2, '1.00'],
    [0, 3, '0.00'],
  ])('toFixed(%s, %s) = %s', (value, digits, text) => {
    expect(toFixed(value, digits)).toBe(text)
  })

  it.each([
    [12340, '123.40'],
    [12345, '123.45'],
    [1, '0.01'],
    [1.5, '0.015'],
    [0.5, '0.005'],
    [-150, '-1.50'],
    [undefined, '0.00'],
  ])('cent2yuanToFixed(%s) = %s', (fen, text) => {
    expect(cent2yuanToFixed(fen)).toBe(text)
  })
})

describe('toPercent', () => {
  it.each([
    [1, 3, 33.33],
    [2, 3, 66.67],
    [1, 200, 0.5],
    [1, 8, 12.5],
    [-1, 3, -33.33],
    [0, 5, 0],
    [5, 0, 0],
    [undefined, 5, 0],
  ])('toPercent(%s, %s) = %s', (part, whole, expected) => {
    expect(toPercent(part, whole)).toBe(expected)
  })
})

describe('mapMoneyFields', () => {
  it('changes only the own money fields, one level deep, in place', () => {
    const nested = { goods_price: 100 }
    const row = { goods_price: 1250, total_money: 300, discount_amount: 5, goods_cnt: 3, name: 'price', line: nested }
    const result = mapMoneyFields(row, centsToYuan)
    expect(result).toBe(row)
    expect(row).toEqual({
      goods_price: 12.5,
      total_money: 3,
      discount_amount: 0.05,
      goods_cnt: 3,
      name: 'price',
      line: { goods_price: 100 },
    })
  })

  it('maps every record of a list and leaves anything when fn is not a function', () => {
    const list = [{ price: 100 }, { money: 200 }]
    expect(mapMoneyFields(list, centsToYuan)).toEqual([{ price: 1 }, { money: 2 }])
    const row = { price: 100 }
    expect(mapMoneyFields(row, undefined as never)).toEqual({ price: 100 })
  })
})
