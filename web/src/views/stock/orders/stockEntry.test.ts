import { describe, expect, it } from 'vitest'
import { clampQuantity } from '@/components/PvOrdersGoodsTable/orderLines'
import { tracedLinesRefusal, SCALE_KEY } from './saveChecks'
import { directionOf, kindsOffered, sourceHeader, sourceLines, startKind, traceButtonText } from './stockEntry'

describe('a source document as stock lines', () => {
  const source = [
    { line_id: 'l1', goods_id: 'g1', goods_name: '矿泉水', goods_cnt: 10, stock_cnt: 4, goods_price: 200, cost_price: 0 },
    { line_id: 'l2', goods_id: 'g2', goods_name: '可乐', goods_cnt: 3, stock_cnt: 3, goods_price: 300 },
    { goods_id: 'g3', goods_name: '纸巾', goods_cnt: -2.5, goods_price: 100, cost_price: 80, extra: 'dropped' },
  ]

  it('keeps what is left to stock, priced at cost when there is one; finished lines drop out', () => {
    const lines = sourceLines(source)
    expect(
      lines.map((line) => [line.goods_name, line.goods_cnt, line.goods_price, line.__max_goods_cnt, line.src_line_id]),
    ).toEqual([
      ['矿泉水', 6, 200, 6, 'l1'],
      ['纸巾', -2.5, 80, 2.5, undefined],
    ])
    expect(lines[1]).not.toHaveProperty('extra')
  })

  it.each([
    { typed: 7, kept: 6, warning: '不能超过最大值6' },
    { typed: 0, kept: 1, warning: '不能低于最小值1' },
    { typed: 5, kept: 5, warning: '' },
  ])('a line of 6 left of 10 takes $typed as $kept', ({ typed, kept, warning }) => {
    const [line] = sourceLines(source)
    line.goods_cnt = typed
    expect(clampQuantity(line)).toBe(warning)
    expect(line.goods_cnt).toBe(kept)
  })

  it('a fully stocked source leaves no line, but its party and number', () => {
    expect(sourceLines([source[1]])).toEqual([])
    expect(sourceHeader({ _id: 's1', orders_no: 'XS1', supplier_id: 'p1', supplier: { name: '水厂' } }, 'purchase')).toEqual({
      biz_id: 'p1',
      biz_name: '水厂',
      biz_type: 2,
      rel_orders_id: 's1',
      rel_orders_no: 'XS1',
      rel_orders_type: 'purchase',
    })
  })
})

describe('direction and kind', () => {
  it.each([
    { type: '', ordersType: '', direction: 'instock', stkType: 9, locked: false },
    { type: 'outstock', ordersType: '', direction: 'outstock', stkType: -9, locked: false },
    { type: 'instock', ordersType: 'sales', direction: 'outstock', stkType: -1, locked: true },
    { type: '', ordersType: 'purchase', direction: 'instock', stkType: 2, locked: true },
    { type: '', ordersType: 'sales-refund', direction: 'instock', stkType: 3, locked: true },
    { type: '', ordersType: 'purchase-refund', direction: 'outstock', stkType: -2, locked: true },
  ])('type "$type" from "$ordersType": $direction, kind $stkType', ({ type, ordersType, direction, stkType, locked }) => {
    const found = directionOf(type, ordersType)
    expect(found).toBe(direction)
    expect(startKind(found, ordersType)).toEqual({ stkType, locked })
  })

  it('offers the kinds of a direction in table order, never the correction', () => {
    expect(kindsOffered('instock').map((kind) => kind.value)).toEqual([2, 3, 4, 1, 9])
    expect(kindsOffered('outstock').map((kind) => kind.value)).toEqual([-1, -2, -3, -4, -5, -9])
  })
})

describe('the trace button', () => {
  it.each([
    { line: { trace_type: 1, snlist: [] }, text: '录入序列号' },
    { line: { trace_type: 1, snlist: [{}, {}] }, text: '已录 2' },
    { line: { trace_type: 2, bnlist: [{}] }, text: '已录 1' },
    { line: { trace_type: 2 }, text: '录入批次' },
    { line: { trace_type: 3 }, text: '录入明细' },
    { line: { trace_type: 3, bnlist: [{}, {}], snlist: [{}] }, text: '2批次/1序列号' },
  ])('$text', ({ line, text }) => expect(traceButtonText(line)).toBe(text))
})

describe('saving traced lines', () => {
  const batches = (...quantities: number[]) => quantities.map((quantity) => ({ bn: 'B', quantity }))

  it.each([
    { what: 'serials missing', line: { trace_type: 1, goods_cnt: 3 }, refusal: '请录入序列号明细' },
    { what: 'batches missing', line: { trace_type: 3, goods_cnt: 1, snlist: [{ sn: 'A' }] }, refusal: '请录入批次明细' },
    { what: '2 serials on 3', line: { trace_type: 1, goods_cnt: 3, snlist: [{}, {}] }, refusal: '数量与序列号个数不一致' },
    { what: '5 against 5.0005', line: { trace_type: 2, goods_cnt: 5.0005, bnlist: batches(3, 2) }, refusal: '' },
    {
      what: '5 against 5.002',
      line: { trace_type: 2, goods_cnt: 5.002, bnlist: batches(3, 2) },
      refusal: '批次数量合计与商品数量不一致',
    },
    { what: 'an outstock return line', line: { trace_type: 1, goods_cnt: -2, snlist: [{}, {}] }, refusal: '' },
  ])('$what', ({ line, refusal }) => {
    const lines = [
      { goods_name: '无追溯', goods_cnt: 1 },
      { goods_name: '水', ...line },
    ]
    expect(tracedLinesRefusal(lines, false)).toBe(refusal && `#2:「水」${refusal}`)
  })

  it('compares an outgoing line of 2 箱 with its 24 base units in 箱', () => {
    const line = { goods_name: '水', trace_type: 2, goods_unit: '箱', goods_cnt: 2, bnlist: batches(20, 4), [SCALE_KEY]: 12 }
    expect(tracedLinesRefusal([line], true)).toBe('')
    expect(tracedLinesRefusal([{ ...line, goods_cnt: 24 }], true)).toBe('#1:「水」批次数量合计与商品数量不一致')
  })
})
