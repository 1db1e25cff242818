import { describe, expect, it } from 'vitest'
import shared from '@/test/fixtures/bill-no-rules.json'
import { composeNumber, describeRule, ruleOf, tokensOf } from './billNoRule'

const { year, month, day, hour, minute } = shared.now
const now = new Date(year, month - 1, day, hour, minute)

describe('bill-number rule text and example', () => {
  it.each(shared.cases)('$prefix $rule with $digits digits from $sequence', (c) => {
    expect(describeRule(c.prefix, c.rule, c.digits)).toBe(c.description)
    expect(composeNumber(c.prefix, c.rule, c.digits, c.sequence, now)).toBe(c.number)
  })

  it.each([
    ['年 and 日 without 月', ['YYYY', 'DD'], 'YYYYDD'],
    ['分 ticked before 年', ['mm', 'YYYY'], 'YYYYmm'],
    ['every token in reverse', ['mm', 'HH', 'DD', 'MM', 'YYYY'], 'YYYYMMDDHHmm'],
    ['seconds are never part of it', ['ss', 'HH'], 'HH'],
    ['nothing ticked', [], ''],
  ])('keeps the fixed order: %s', (_case, ticked, rule) => {
    expect(ruleOf(ticked)).toBe(rule)
  })

  it.each([
    ['YYYYMMDD', ['YYYY', 'MM', 'DD']],
    ['YYYYmm', ['YYYY', 'mm']],
    ['MMDDHH', ['MM', 'DD', 'HH']],
    ['', []],
  ])('ticks the tokens of %j when editing', (rule, tokens) => {
    expect(tokensOf(rule)).toEqual(tokens)
  })
})
