import { describe, expect, it } from 'vitest'
import { buildUnitResult, checkFurtherUnits, type FurtherUnitRow } from './unitDialog'

describe('unit dialog', () => {
  it.each<[string, string, FurtherUnitRow[], string]>([
    ['no base unit', '', [], '请选择基本单位'],
    ['no further unit chosen', '瓶', [{ unit: '' }], '请选择辅助单位'],
    ['the base unit again, before its missing scale', '瓶', [{ unit: '瓶' }], '辅助单位不能与基本单位相同'],
    [
      'two further units of one name',
      '瓶',
      [
        { unit: '箱', scale: 12 },
        { unit: '箱', scale: 24 },
      ],
      '辅助单位不能重复',
    ],
    ['no scale', '瓶', [{ unit: '箱' }], '填写单位换算比值'],
    ['scale 1', '瓶', [{ unit: '箱', scale: 1 }], '辅助单位换算数量不能为1'],
    [
      'a valid pair',
      '瓶',
      [
        { unit: '箱', scale: 12 },
        { unit: '托', scale: 0.5 },
      ],
      '',
    ],
  ])('%s', (_case, base, rows, message) => {
    expect(checkFurtherUnits(base, rows)).toBe(message)
  })

  it('lists the base unit first and describes the further units over it', () => {
    const result = buildUnitResult('瓶', [{ unit: '箱', scale: 12 }], { salesUnit: '箱', purchaseUnit: '', stockUnit: '瓶' })
    expect(result).toEqual({
      baseUnit: '瓶',
      unitList: [
        { unit: '瓶', scale: 1 },
        { unit: '箱', scale: 12, desc: '(=12瓶)' },
      ],
      unitDesc: '瓶 / 箱(=12瓶)',
      salesUnit: '箱',
      purchaseUnit: '',
      stockUnit: '瓶',
    })
  })
})
