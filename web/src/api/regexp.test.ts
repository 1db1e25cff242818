import { describe, expect, it } from 'vitest'
import { REGEXP_CAPTCHA, REGEXP_IDENTIFIER, REGEXP_MOBILE, REGEXP_PASSWORD, REGEXP_TELEPHONE } from './regexp'

describe('input patterns', () => {
  it.each([
    [REGEXP_MOBILE, '13812345678', true],
    [REGEXP_MOBILE, '19912345678', true],
    [REGEXP_MOBILE, '12812345678', false],
    [REGEXP_MOBILE, '1381234567', false],
    [REGEXP_MOBILE, '138123456789', false],
    [REGEXP_PASSWORD, 'abc12', true],
    [REGEXP_PASSWORD, 'A.b.1', true],
    [REGEXP_PASSWORD, 'abcde', false],
    [REGEXP_PASSWORD, '24680', false],
    [REGEXP_PASSWORD, 'ab1', false],
    [REGEXP_PASSWORD, 'abc 12', false],
    [REGEXP_IDENTIFIER, 'ab', true],
    [REGEXP_IDENTIFIER, 'a_1', true],
    [REGEXP_IDENTIFIER, 'a', false],
    [REGEXP_IDENTIFIER, '1abc', false],
    [REGEXP_IDENTIFIER, 'ab-c', false],
    [REGEXP_TELEPHONE, '0755-87654321', true],
    [REGEXP_TELEPHONE, '87654321', true],
    [REGEXP_TELEPHONE, '010-1234567-89', true],
    [REGEXP_TELEPHONE, '0755-0765432', false],
    [REGEXP_TELEPHONE, '12345', false],
    [REGEXP_CAPTCHA, 'aB3x', true],
    [REGEXP_CAPTCHA, 'aB3', false],
    [REGEXP_CAPTCHA, 'aB3xy', false],
  ])('%s on %j → %s', (pattern, text, valid) => {
    expect(pattern.test(text)).toBe(valid)
  })
})
