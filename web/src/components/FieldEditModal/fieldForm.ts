import type { ThemeColumn } from '@/api/enums/ordersColumns'

export const FIELD_NAME = /^[A-Za-z][A-Za-z0-9_]*$/

/** A new field's starting values, overlaid with the given ones. */
export function newField(initial: Partial<ThemeColumn> = {}): ThemeColumn {
  return {
    label: '',
    name: '',
    desc: '',
    disabled: false,
    required: false,
    readonly: false,
    width: '25',
    widthPc: 100,
    inputTrigger: false,
    inputType: 'text',
    valueFunc: '',
    valueArgs: '',
    valueType: 'text',
    sum: false,
    custom: false,
    dictCode: '',
    dictView: '',
    ...initial,
  }
}

/** The message for a user field's name, or nothing when it is valid. */
export function fieldNameError(name: string): string | undefined {
  if (!name) return '字段标识不能为空'
  if (name.length < 3 || name.length > 15) return '长度3～15个字符'
  if (!FIELD_NAME.test(name)) return '标识由字母+数字+下划线组成'
  return undefined
}

/** The output types offered for an input type. */
export function valueTypesFor(inputType: ThemeColumn['inputType']): ThemeColumn['valueType'][] {
  return inputType === 'number' || inputType === 'digit' ? ['number', 'amount'] : ['text']
}

/** A text field sums nothing and computes nothing. */
export function applyInputType(field: ThemeColumn, inputType: ThemeColumn['inputType']): ThemeColumn {
  const next = { ...field, inputType }
  return inputType === 'text' ? { ...next, sum: false, valueType: 'text', valueFunc: '', valueArgs: '' } : next
}
