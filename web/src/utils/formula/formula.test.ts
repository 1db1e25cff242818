import { beforeAll, beforeEach, describe, expect, it } from 'vitest'
import { INDUSTRY_THEME_COLUMNS } from '@/api/enums/ordersColumns'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway, type CloudFunction } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import expressionCases from './expression-cases.json'
import { FormulaParser } from './FormulaParser'
import { formulaFuncs, type FormulaColumn } from './formulaFuncs'
import { dynamicApi } from '@/api/dynamic'
import { rowFormula } from './rowFormula'

let common: CloudFunction = () => ({ code: 0, data: [] })
const gateway = fakeGateway({ 'pelor-common': (args) => common(args) })

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

beforeEach(() => {
  gateway.calls.length = 0
  common = () => ({ code: 0, data: [] })
})

// Columns the client does not know go to the cloud through the request layer.
const getRowData = (row: Record<string, unknown>, columns: FormulaColumn[]) =>
  rowFormula.getRowData(row, columns, dynamicApi.getRowDatas)

const industry = (group: string) => INDUSTRY_THEME_COLUMNS.find((g) => g.name === group)!.columns.filter((c) => c.valueFunc)

describe('expression evaluation', () => {
  it.each(expressionCases.values as [string, Record<string, unknown>, number][])(
    '%s over %o gives %d',
    (expression, row, value) => {
      expect(new FormulaParser(row).parse(expression)).toBe(value)
    },
  )

  it.each(expressionCases.failures as [string, string][])('%s fails with %s', (expression, message) => {
    expect(() => new FormulaParser({}).parse(expression)).toThrow(message)
  })
})

describe('registry', () => {
  it('knows the twelve functions and nothing inherited', () => {
    for (const name of [
      'comTotalMoneyFunc',
      'comExpressionFunc',
      'comGoodsOriPrice',
      'comGoodsRateFunc',
      'bhGoodsCntFunc',
      'bhSizeCntFunc',
      'bhTotalMoneyFunc',
      'bhMa2MiCntFunc',
      'bhMiTotalMoneyFunc',
      'stPDDiffCntFunc',
      'sxFrameWeightFunc',
      'sxNetWeightFunc',
    ]) {
      expect(formulaFuncs.getFunc(name), name).toBeDefined()
    }
    for (const name of ['toString', 'constructor', '__proto__', 'hasOwnProperty', '']) {
      expect(formulaFuncs.getFunc(name), name).toBeUndefined()
    }
  })
})

const money: FormulaColumn = { name: 'total_money', label: '金额', valueFunc: 'comTotalMoneyFunc' }

describe('line computation', () => {
  it('computes the sales columns locally, the rate from the edited price', async () => {
    const rate: FormulaColumn = { name: 'goods_rate', label: '折扣%', valueFunc: 'comGoodsRateFunc' }
    const row = await getRowData({ goods_cnt: 3, goods_ori_price: 10, goods_price: 8.5 }, [rate, money])
    expect(row).toMatchObject({ goods_rate: 85, total_money: 25.5 })
    expect(gateway.invokes()).toHaveLength(0)
  })

  it('applies an edited rate to the price the amount then reads', async () => {
    const rate: FormulaColumn = { name: 'goods_rate', label: '折扣%', valueFunc: 'comGoodsRateFunc', inputChange: true }
    const row = await getRowData({ goods_cnt: 2, goods_ori_price: 10, goods_price: 10, goods_rate: 85 }, [rate, money])
    expect(row).toMatchObject({ goods_price: 8.5, goods_rate: 85, total_money: 17 })
  })

  it('reports an expression failure with the column label', async () => {
    for (const valueArgs of ['5 5', '-5']) {
      await expect(getRowData({ goods_cnt: 1, goods_price: 1 }, [{ ...money, valueArgs }])).rejects.toThrow(
        `字段[金额]，计算错误：${valueArgs}`,
      )
    }
  })

  it('converts fabric metres to yards and prices by the yard', async () => {
    const row = await getRowData({ goods_cnt: 0, goods_cnt_items: [45.72, '45.72', ''], goods_price: 3 }, industry('布料行业'))
    expect(row).toMatchObject({ goods_cnt: 91.44, bh_size_cnt: 100, total_money: 300 })
    const empty = await getRowData({ goods_cnt: '', goods_cnt_items: [], goods_price: 3 }, industry('布料行业'))
    expect(empty.bh_size_cnt).toBe('0')
  })

  it.each([
    ['an edited tare', { weight: 10, frame_weight: 2.5, net_weight: 0 }, 'frame_weight', { frame_weight: 2.5, net_weight: 7.5 }],
    [
      'an edited net above the gross',
      { weight: 10, frame_weight: 1, net_weight: 12 },
      'net_weight',
      { frame_weight: 0, net_weight: 10 },
    ],
    [
      'an edited tare above the gross',
      { weight: 10, frame_weight: 11, net_weight: 3 },
      'frame_weight',
      { frame_weight: 10, net_weight: 0 },
    ],
    ['a changed gross', { weight: 12, frame_weight: 2, net_weight: 8 }, 'weight', { frame_weight: 2, net_weight: 10 }],
  ])('splits fresh-produce weight after %s', async (_, line, edited, expected) => {
    const columns = industry('生鲜行业').map((c) => ({ ...c, inputChange: c.name === edited }))
    expect(await getRowData({ ...line }, columns)).toMatchObject(expected)
  })

  it('leaves a column whose dependency the line lacks empty, within the step bound', async () => {
    const diff: FormulaColumn = { name: 'diff_cnt', label: '差异', valueFunc: 'stPDDiffCntFunc' }
    const row = await getRowData({ goods_cnt: 4 }, [diff])
    expect(row).not.toHaveProperty('diff_cnt')
    expect((await getRowData({ goods_cnt: 4, stock_cnt: '' }, [diff])).diff_cnt).toBe(4)
  })

  it('counts a dependency produced by a later column as ready once computed', async () => {
    const ori: FormulaColumn = { name: 'goods_ori_price', label: '原价', valueFunc: 'comGoodsOriPrice' }
    const rate: FormulaColumn = { name: 'goods_rate', label: '折扣%', valueFunc: 'comGoodsRateFunc' }
    const row = await getRowData({ goods_price: 5 }, [rate, ori])
    expect(row).toMatchObject({ goods_ori_price: 5, goods_rate: 100 })
  })
})

describe('columns the client does not know', () => {
  const unknown = (name: string, valueFunc: string): FormulaColumn => ({ name, label: name, valueFunc })

  it('sends them all in one call and writes back only the names it sent', async () => {
    common = () => ({
      code: 0,
      data: [
        { name: 'x1', value: 1 },
        { name: 'x2', value: 2 },
        { name: 'goods_price', value: 999 },
      ],
    })
    const row = await getRowData({ goods_cnt: 2, goods_price: 3 }, [unknown('x1', 'f1'), money, unknown('x2', 'toString')])
    expect(row).toMatchObject({ x1: 1, x2: 2, goods_price: 3, total_money: 6 })
    const invokes = gateway.invokes()
    expect(invokes).toHaveLength(1)
    expect(invokes[0].functionTarget).toBe('pelor-common')
    expect(invokes[0].functionArgs!.action).toBe('dynamic/getRowDatas')
    expect(invokes[0].functionArgs!.data.columns.map((c: FormulaColumn) => c.name)).toEqual(['x1', 'x2'])
    expect(invokes[0].functionArgs!.data.row.total_money).toBe(6)
  })

  it('fails the line with the cloud refusal instead of leaving fields silently empty', async () => {
    common = () => ({ code: 400, message: '未知计算函数：f1' })
    await expect(getRowData({}, [unknown('x1', 'f1')])).rejects.toThrow('未知计算函数：f1')
  })
})

describe('initial cell values', () => {
  it('reads money as yuan, check boxes as false and the rest as text', () => {
    const record = { goods_price: 1250, gift: undefined, remark: null, goods_name: 'A' }
    expect(
      rowFormula.initRowData(record, [
        { name: 'goods_price', valueType: 'amount' },
        { name: 'goods_cnt', valueType: 'number' },
        { name: 'gift', inputType: 'checkbox' },
        { name: 'remark' },
        { name: 'goods_name' },
        { name: 'toString' },
      ]),
    ).toEqual({ goods_price: 12.5, goods_cnt: 0, gift: false, remark: '', goods_name: 'A', toString: '' })
  })
})
