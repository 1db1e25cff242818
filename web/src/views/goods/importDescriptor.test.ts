import { describe, expect, it } from 'vitest'
import { checkAndMapRows } from '@/components/PvImportModal/importRows'
import type { SheetRow } from '@/utils/readSheet'
import { GOODS_IMPORT } from './importDescriptor'

const HEADERS = [
  '商品编号',
  '商品名称',
  '规格型号',
  '单位',
  '批发价',
  '零售价',
  '进货价',
  '条码',
  '库存数量',
  '分类',
  '品牌',
  '备注',
  '状态',
]

const sheetOf = (...rows: unknown[][]) => ({
  headers: HEADERS,
  data: rows.map(
    (cells) => Object.assign(Object.create(null), Object.fromEntries(HEADERS.map((h, i) => [h, cells[i] ?? '']))) as SheetRow,
  ),
  rowNumbers: rows.map((_, index) => index + 3),
})

describe('goods import descriptor', () => {
  it('maps a goods and its further unit, prices in yuan, empty numbers as 0, state and codes as read', async () => {
    const rows = await checkAndMapRows(
      sheetOf(
        [1001, '可乐', '', '瓶', 2.5, '', 1.2, '690', 100, '饮料\\汽水', '百事', '冰镇', ''],
        ['BOX', '', '', '箱(=12瓶)', 30, 36, '', '', '', '', '', '', ''],
        ['', '旧货', '', '个', 1, 1, 1, '', '', '', '', '', '停用'],
      ),
      GOODS_IMPORT,
    )
    expect(rows[0]).toEqual({
      code: '1001',
      name: '可乐',
      spec: '',
      unit: '瓶',
      price: 2.5,
      market_price: 0,
      bid_price: 1.2,
      init_stock_num: 100,
      cate_name: '饮料\\汽水',
      brand_name: '百事',
      remark: '冰镇',
      state: 1,
      sheet_row: 3,
    })
    expect(rows[1]).toMatchObject({ code: 'BOX', name: '', unit: '箱(=12瓶)', price: 30, bid_price: 0, state: 1 })
    expect(rows[2].state).toBe(0)
  })

  it.each`
    what                                                        | rows                                                                                                                  | refused
    ${'a state outside the list'}                               | ${[['', '可乐', '', '瓶', 1, '', '', '', '', '', '', '', '禁用']]}                                                    | ${'数据校验错误：第【3】行，[状态]：状态不符合规则'}
    ${'a price that is not a number'}                           | ${[['', '可乐', '', '瓶', '贵', '', '', '', '', '', '', '', '']]}                                                     | ${'数据校验错误：第【3】行，[批发价]：批发价必须为数字'}
    ${'a stock figure that is not a number on a further row'}   | ${[['', '可乐', '', '瓶', 1], ['', '', '', '箱(=12瓶)', 12, '', '', '', '很多']]}                                     | ${'数据校验错误：第【4】行，[库存数量]：库存数量必须为数字'}
    ${'an empty unit on a goods row, by its column rule first'} | ${[['', '可乐', '', '', 1]]}                                                                                          | ${'数据校验错误：第【3】行，[单位]：单位必填'}
    ${'an empty unit on a further row, by the unit check'}      | ${[['', '可乐', '', '瓶', 1], ['', '', '', '', 12]]}                                                                  | ${'数据校验错误：第【4】行，单位不能为空（每个单位行都需单独填写，多单位请写为：箱(=12瓶)）'}
    ${'a column rule before the unit text on the same row'}     | ${[['', '可乐', '', '箱(=0瓶)', '贵']]}                                                                               | ${'数据校验错误：第【3】行，[批发价]：批发价必须为数字'}
    ${'a first row without a name before its column rules'}     | ${[['', '', '', '', '贵']]}                                                                                           | ${'数据校验错误：第【3】行，商品名称不能为空（子规格行之前必须存在商品行）'}
    ${'the goods before closed ahead of the next goods row'}    | ${[['', '衣', '中号', '件', 1], ['', '', '', '箱(=20件)', 1], ['', '', '大号', '件', 1], ['', '裤', '', '件', '贵']]} | ${'数据校验错误：第【4】行，规格型号不能为空（多规格商品的每个单位行都需单独填写规格型号）'}
    ${'a further unit first'}                                   | ${[['', '可乐', '', '箱(=12瓶)', 1]]}                                                                                 | ${'数据校验错误：第【3】行，该行是商品基础单位行，单位只能填【瓶】'}
    ${'a repeated model and unit'}                              | ${[['', '衣', '中号', '件', 1], ['', '', '中号', '件', 1]]}                                                           | ${'规格型号【中号】+ 单位【件】重复（第【3】行已存在）'}
  `('refuses $what naming the row', async ({ rows, refused }) => {
    await expect(checkAndMapRows(sheetOf(...rows), GOODS_IMPORT)).rejects.toThrow(refused)
  })
})
