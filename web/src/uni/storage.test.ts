import { beforeEach, describe, expect, it } from 'vitest'
import { getStorageSync, setStorageSync } from './storage'

beforeEach(() => localStorage.clear())

describe('getStorageSync', () => {
  it.each([
    ['a missing entry', null, ''],
    ['plain text', 'abc', 'abc'],
    ['a JSON object', '{"a":1}', { a: 1 }],
    ['JSON ending in a brace after a blank', ' {"a":1}', { a: 1 }],
    ['damaged JSON opening with a brace', '{abc', '{abc'],
    ['damaged JSON closing with a brace', 'abc}', 'abc}'],
    ['a number text', '1797176000095', '1797176000095'],
  ])('reads %s', (_, stored, expected) => {
    if (stored !== null) localStorage.setItem('k', stored)
    expect(getStorageSync('k')).toEqual(expected)
  })
})

describe('setStorageSync', () => {
  it.each([
    ['an object as JSON', { token: 't', n: 2 }, '{"token":"t","n":2}', { token: 't', n: 2 }],
    ['a number as text', 1797176000095, '1797176000095', '1797176000095'],
    ['a boolean as text', false, 'false', 'false'],
    ['text unchanged', 'abc', 'abc', 'abc'],
  ])('writes %s', (_, value, stored, readBack) => {
    setStorageSync('k', value)
    expect(localStorage.getItem('k')).toBe(stored)
    expect(getStorageSync('k')).toEqual(readBack)
  })
})
