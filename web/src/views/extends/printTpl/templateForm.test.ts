import { describe, expect, it } from 'vitest'
import { builtinMenu, fieldError, templateFormOf, templateToSave } from './templateForm'
import { librarySizes } from './librarySizes'
import { getTemplate } from '@/print/templates'

describe('option field checks', () => {
  it.each([
    [{ label: '', name: 'abc' }, '字段名不能为空'],
    [{ label: '  ', name: 'abc' }, '字段名不能为空'],
    [{ label: '备注', name: '' }, '字段标识不能为空'],
    [{ label: '备注', name: 'ab' }, '长度3～15个字符'],
    [{ label: '备注', name: 'a'.repeat(16) }, '长度3～15个字符'],
    [{ label: '备注', name: '1abc' }, '标识由字母+数字+下划线组成'],
    [{ label: '备注', name: '_abc' }, '标识由字母+数字+下划线组成'],
    [{ label: '备注', name: 'ab-c' }, '标识由字母+数字+下划线组成'],
    [{ label: '备注', name: 'abc' }, ''],
    [{ label: '备注', name: 'a'.repeat(15) }, ''],
    [{ label: '备注', name: 'show_Logo2' }, ''],
  ])('%o → %s', (field, message) => {
    expect(fieldError(field)).toBe(message)
  })
})

describe('the template to save', () => {
  const form = {
    name: '  我的A4 ',
    state: 0,
    orders_type: ['sales'],
    remark: '门店用',
    options: { views: [{ label: '抬头', name: 'title', inputType: 'text' }], data: { title: '某店' } },
  }

  it('makes a company template from a built-in: the short id is dropped', () => {
    const { data, id } = templateToSave(getTemplate('a4')!, form)
    expect(id).toBe('')
    expect(data).not.toHaveProperty('_id')
    expect(data).toMatchObject({ name: '我的A4', state: 0, orders_type: ['sales'], remark: '门店用', size_type: 'a4' })
    expect(data.data.panels).toHaveLength(1)
  })

  it('keeps a stored id and the designer-only option switch, replacing fields and values', () => {
    const stored = {
      ...getTemplate('a4')!,
      _id: '0123456789abcdef01234567',
      options: { enable: true, views: [], data: { old: 1 } },
    }
    const { data, id } = templateToSave(stored, form)
    expect(id).toBe('0123456789abcdef01234567')
    expect(data._id).toBe(id)
    expect(data.options).toEqual({ enable: true, views: form.options.views, data: { title: '某店' } })
  })

  it('hands the dialog copies, so cancelling leaves the row untouched', () => {
    const row = { name: 'x', options: { views: [{ label: 'a', name: 'abc', inputType: 'text' }], data: { abc: 1 } } }
    const copy = templateFormOf(row)
    copy.options.views[0].label = 'changed'
    copy.options.data.abc = 2
    expect(row.options.views[0].label).toBe('a')
    expect(row.options.data.abc).toBe(1)
  })
})

describe('menus and filters', () => {
  it('names each built-in with the kinds it serves', () => {
    const labels = builtinMenu().map((item) => item.label)
    expect(labels[0]).toBe('A4(标准) - 销售单, 销退单, 进货单, 退货单')
    expect(labels).toContain('241x140mm - 收款单')
  })

  it.each([
    ['standard', ['', 'a4', 'd241x140mm', 'd241x93mm', 'd190x130mm']],
    ['ticket', ['', 'x58mm', 'x80mm', 'x110mm']],
    ['tag', []],
    ['', []],
  ])('sizes of type %j', (type, values) => {
    expect(librarySizes(type).map((size) => size.value)).toEqual(values)
  })
})
