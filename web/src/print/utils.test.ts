import { describe, expect, it } from 'vitest'
import { $utils } from './utils'

const { tableColumnFormatter, tableFooterFormatter, textFormatter, joinFormatter } = $utils

describe('$utils money and numbers', () => {
  it.each([
    [1250, '12.50'],
    [1, '0.01'],
    [0.5, '0.005'],
    [undefined, '0.00'],
  ])('cent2yuan(%s) = %s', (cents, text) => {
    expect($utils.cent2yuan(cents)).toBe(text)
  })

  it('turns yuan into cents with one decimal in decimal arithmetic', () => {
    expect($utils.yuan2cent(12.5)).toBe('1250.0')
    expect($utils.yuan2cent(0.07)).toBe('7.0')
  })

  it.each([
    [['formatPrice', 100], '', {}, '100.00'],
    [['formatPrice', 'goods_price'], '', { goods_price: '12.5' }, '12.50'],
    [['formatPrice', 'goods_price'], '3.1234', { goods_price: '12.5' }, '3.123'],
    [['formatPrice', 'goods_price'], undefined, {}, '0.00'],
    [['cent2yuan', 'total_money'], '', { total_money: 1999 }, '19.99'],
    [['other', 'x'], 'as is', {}, 'as is'],
  ] as const)('tableColumnFormatter(%j) on %j of %j gives %s', (args, cell, row, text) => {
    expect(tableColumnFormatter(...(args as [string, unknown]))(cell, row)).toBe(text)
  })
})

describe('$utils text formatters', () => {
  it.each([
    ['purchase', '(采购单)'],
    ['payment', '(付款单)'],
    [undefined, ''],
    ['chargeoff', ''],
  ])('textFormatter("ordersType") for kind %s gives %j', (kind, text) => {
    expect(textFormatter('ordersType')('', '', {}, { ordersType: kind })).toBe(text)
  })

  it('formats dates by the given form and leaves an empty value empty', () => {
    expect(textFormatter('date', 'YYYY-MM-DD')('', '2024-03-05 10:11:12')).toBe('2024-03-05')
    expect(textFormatter('date')('', '')).toBe('')
    expect(textFormatter('cent2yuan')('', 1250)).toBe('12.50')
    expect(textFormatter('unknown')('', 'x')).toBe('')
  })

  it('joins values at dotted paths', () => {
    const record = { bizInfo: { contact: '张三', telephone: '13800000000' } }
    expect(joinFormatter(' - ', 'bizInfo.contact', 'bizInfo.telephone')('', '', {}, record)).toBe('张三 - 13800000000')
    expect(joinFormatter(undefined, 'bizInfo.contact', 'bizInfo.nobody.x')('', '', {}, record)).toBe('张三-')
  })
})

describe('tableFooterFormatter', () => {
  const nineColumns = { columns: [Array.from({ length: 9 }, (_, i) => ({ field: 'f' + i }))] }
  const data = { ordersDetail: { orders_total_money: '12.50', remark: '&lt;b&gt;' } }
  const spans = (html: string) =>
    [...html.matchAll(/<tr>.*?<\/tr>/g)].map((row) =>
      [...row[0].matchAll(/<td[^>]*?(?:colspan='(\d+)')?>/g)].map((td) => Number(td[1] ?? 1)),
    )

  it('spans 1, 5 and 6 columns in a 9-column table and adds the remark and the default notice', () => {
    const html = tableFooterFormatter()(nineColumns, [], data)
    expect(spans(html)).toEqual([[1, 5, 6], [1, 12], [15]])
    expect(html).toContain('(金额大写) 壹拾贰元伍角')
    expect(html).toContain('(小写)  12.50')
    expect(html).toContain('>&lt;b&gt;</td>')
    expect(html).toContain('注意：单据中所列货物')
  })

  it('leaves out rows whose flag is not given and escapes its own notice text', () => {
    expect(spans(tableFooterFormatter({ showRemark: true })(nineColumns, [], data))).toEqual([
      [1, 5, 6],
      [1, 12],
    ])
    const html = tableFooterFormatter({ showExplain: true, explainText: '<img src=x onerror=alert(1)>' })(nineColumns, [], data)
    expect(html).toContain('&lt;img src=x onerror=alert(1)&gt;')
    expect(html).not.toContain('<img')
  })

  it('counts the header row of built columns too', () => {
    const built = { columns: [{ columns: Array.from({ length: 9 }, () => ({})) }] }
    expect(spans(tableFooterFormatter({})(built, [], data))).toEqual([[1, 5, 6]])
  })
})
