import { describe, expect, it } from 'vitest'
import { failureText } from './failureText'

describe('failureText', () => {
  it.each([
    [new Error('客户不存在'), '保存失败', '客户不存在'],
    [new Error(''), '保存失败', '保存失败'],
    [undefined, '导出失败！', '导出失败！'],
    [null, '', ''],
    ['网络异常', '保存失败', '网络异常'],
    [404, '', '404'],
  ])('%o with fallback %o reads %o', (error, fallback, text) => {
    expect(failureText(error, fallback)).toBe(text)
  })
})
