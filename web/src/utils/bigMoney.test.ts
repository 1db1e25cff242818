import { describe, expect, it } from 'vitest'
import { toBigMoney } from './bigMoney'

describe('toBigMoney', () => {
  it.each([
    [0, '零元整'],
    [0.5, '伍角'],
    [0.05, '伍分'],
    [0.005, '伍厘'],
    [1.01, '壹元壹分'],
    [19.99, '壹拾玖元玖角玖分'],
    [101, '壹佰零壹元整'],
    [10005, '壹万零伍元整'],
    [100000, '壹拾万元整'],
    [1234.56, '壹仟贰佰叁拾肆元伍角陆分'],
    [100010, '壹拾万零壹拾元整'],
    [100000000, '壹亿元整'],
    [120000000.3, '壹亿贰仟万元叁角'],
    [-3, '欠叁元整'],
    [-0.5, '欠伍角'],
    // only the first three decimals count, without rounding
    [0.0059, '伍厘'],
    ['56.7', '伍拾陆元柒角'],
    [undefined, '零元整'],
  ])('%s → %s', (amount, text) => {
    expect(toBigMoney(amount)).toBe(text)
  })

  it('drops integer digits beyond the twelfth place', () => {
    expect(toBigMoney(1234567890123)).toBe(toBigMoney(234567890123))
    expect(toBigMoney(234567890123)).toBe('贰仟叁佰肆拾伍亿陆仟柒佰捌拾玖万零壹佰贰拾叁元整')
  })
})
