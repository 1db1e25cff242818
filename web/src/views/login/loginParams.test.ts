import { describe, expect, it } from 'vitest'
import { afterLoginLocation, buildLoginParams } from './loginParams'

describe('buildLoginParams', () => {
  it.each([
    ['13812345678', { mobile: '13812345678' }],
    ['10000000000', { mobile: '10000000000' }],
    ['1381234567', { username: '1381234567' }],
    ['138123456789', { username: '138123456789' }],
    [' 13812345678 ', { username: '13812345678' }],
    ['  boss@example.com ', { email: 'boss@example.com' }],
    ['  boss ', { username: 'boss' }],
    ['23812345678', { username: '23812345678' }],
  ])('signs in %j as %j', (account, expected) => {
    expect(buildLoginParams(account, 'abc12', 'x1y2')).toEqual({ ...expected, password: 'abc12', captcha: 'x1y2' })
  })
})

describe('afterLoginLocation', () => {
  it.each([
    [{}, { path: '/', query: {} }],
    [
      { redirect: '/sales/orders', t: '1' },
      { path: '/sales/orders', query: { t: '1' } },
    ],
    [
      { redirect: '', a: 'b' },
      { path: '/', query: { a: 'b' } },
    ],
  ])('goes from %j to %j', (query, expected) => {
    expect(afterLoginLocation(query)).toEqual(expected)
  })
})
