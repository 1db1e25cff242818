import { describe, expect, it } from 'vitest'
import { getDefaultTableColumns, INDUSTRY_THEME_COLUMNS } from '@/api/enums/ordersColumns'
import { applyInputType, fieldNameError, newField, valueTypesFor } from '../FieldEditModal/fieldForm'
import { offeredColumnGroups, sameFieldIndex, withColumn, withoutColumn } from './columnSet'

const sales = getDefaultTableColumns('sales')
const metres = INDUSTRY_THEME_COLUMNS[0].columns[0]

describe('layout drawer', () => {
  it('offers what is not shown, an industry column beside its catalogue namesake', () => {
    const [catalogue, fabric, fresh] = offeredColumnGroups(sales)
    expect(catalogue.name).toBe('系统预设')
    expect(catalogue.columns.map((c) => c.name)).toEqual([
      'price',
      'bid_price',
      'market_price',
      'cost_price',
      'last_price',
      'last_bid_price',
      'weight',
      'volume',
      'gift',
      'brand_name',
      'cid_names',
      'supplier_name',
    ])
    expect(fabric.columns.map((c) => c.label)).toEqual(['米数', '码数', '金额'])
    expect(fresh.columns).toHaveLength(3)
    expect(offeredColumnGroups([...sales, metres])[1].columns.map((c) => c.label)).toEqual(['码数', '金额'])
  })

  it('replaces the shown column of the same field, else appends a copy', () => {
    const at = sameFieldIndex(sales, metres)
    expect(sales[at].label).toBe('数量')
    const replaced = withColumn(sales, metres, at)
    expect(replaced[at]).toEqual(metres)
    expect(replaced[at]).not.toBe(metres)
    expect(replaced).toHaveLength(sales.length)
    const yards = INDUSTRY_THEME_COLUMNS[0].columns[1]
    expect(sameFieldIndex(sales, yards)).toBe(-1)
    expect(withColumn(sales, yards, -1).at(-1)).toEqual(yards)
  })

  it('keeps system columns', () => {
    expect(() => withoutColumn(sales, 0)).toThrow('系统预设，禁止移除')
    expect(withoutColumn(sales, 1).map((c) => c.name)).not.toContain('goods_img')
  })
})

describe('field editor', () => {
  it.each([
    ['', '字段标识不能为空'],
    ['ab', '长度3～15个字符'],
    ['a234567890123456', '长度3～15个字符'],
    ['1abc', '标识由字母+数字+下划线组成'],
    ['ab-c', '标识由字母+数字+下划线组成'],
    ['颜色abc', '标识由字母+数字+下划线组成'],
    ['abc', undefined],
    ['Field_12', undefined],
  ])('checks the name %s', (name, message) => {
    expect(fieldNameError(name)).toBe(message)
  })

  it('starts a user field with its defaults and clears computation when made text', () => {
    const field = newField({
      custom: true,
      inputType: 'number',
      valueType: 'amount',
      sum: true,
      valueFunc: 'f',
      valueArgs: '{a}',
    })
    expect(field).toMatchObject({ custom: true, widthPc: 100, width: '25', label: '', required: false })
    expect(applyInputType(field, 'text')).toMatchObject({
      inputType: 'text',
      sum: false,
      valueType: 'text',
      valueFunc: '',
      valueArgs: '',
    })
    expect(applyInputType(field, 'digit')).toMatchObject({ valueFunc: 'f', sum: true })
    expect(valueTypesFor('digit')).toEqual(['number', 'amount'])
    expect(valueTypesFor('dict')).toEqual(['text'])
  })
})
