import { describe, expect, it } from 'vitest'
import { addSerials, confirmSerials, foundSerialRefusal, generateSerials, splitSerials, type SerialRow } from './serialEntry'

const rows = (...sns: string[]): SerialRow[] => sns.map((sn) => ({ sn, remark: '' }))

describe('serial numbers entered', () => {
  it('adds pasted A1, A2，A3 and a repeated A1 once each', () => {
    const list = rows()
    expect(addSerials(list, splitSerials(' A1, A2，A3\n\nA1 '))).toBe(3)
    expect(list.map((r) => r.sn)).toEqual(['A1', 'A2', 'A3'])
    expect(addSerials(list, splitSerials('A2,A3'))).toBe(0)
  })

  it.each([
    { prefix: 'SN', start: 98, count: 3, result: ['SN98', 'SN99', 'SN100'] },
    { prefix: '', start: 7, count: 1, result: ['7'] },
    { prefix: 'SN', start: 0, count: 3, result: '请输入正确的起始序号和个数' },
    { prefix: 'SN', start: 1, count: undefined, result: '请输入正确的起始序号和个数' },
    { prefix: 'SN', start: 1, count: -2, result: '请输入正确的起始序号和个数' },
  ])('generates $prefix/$start/$count', ({ prefix, start, count, result }) => {
    expect(generateSerials(prefix, start, count)).toEqual(result)
  })

  it.each([
    { list: rows(), outgoing: false, requested: 1, result: '请添加序列号' },
    { list: rows('A', ' '), outgoing: false, requested: 1, result: '#2：序列号不能为空' },
    { list: rows('A', 'B', 'C'), outgoing: true, requested: 2, result: '最多允许添加 2 个序列号' },
    { list: rows('A'), outgoing: true, requested: 2, result: rows('A') },
    { list: rows('A', 'B', 'C'), outgoing: false, requested: 2, result: rows('A', 'B', 'C') },
  ])('confirms $list.length for $requested ($outgoing out)', ({ list, outgoing, requested, result }) => {
    expect(confirmSerials(list, outgoing, requested)).toEqual(result)
  })

  it.each([
    { found: null, refusal: '该序列号不在库：S1' },
    { found: { _id: 'x', sn: 'S1', state: 2 }, refusal: '该序列号已出库：S1' },
    { found: { _id: 'x', sn: 'S1', state: 4 }, refusal: '该序列号不可用：S1' },
    { found: { _id: 'x', sn: 'S1', state: 1 }, refusal: '' },
  ])('a scanned serial: "$refusal"', ({ found, refusal }) => expect(foundSerialRefusal(found, 'S1')).toBe(refusal))
})
