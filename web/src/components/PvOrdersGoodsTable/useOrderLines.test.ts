import { afterEach, beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { ref } from 'vue'
import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import { useOrderLines } from './useOrderLines'

vi.mock('@/router', () => ({ default: { replace: vi.fn() } }))

// The cloud computes "weight_money" as quantity × 10, so each answer tells which quantity it was computed from.
const gateway = fakeGateway({
  'pelor-common': ({ data }) => ({ code: 0, data: [{ name: 'weight_money', value: data.row.goods_cnt * 10 }] }),
})
const held: Promise<void>[] = []

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = async (config) => {
    const body = typeof config.data === 'string' ? JSON.parse(config.data) : config.data
    const isInvoke = body?.method === 'serverless.function.runtime.invoke'
    if (isInvoke && held.length) await held.shift()
    return gateway.adapter(config)
  }
})

function hold() {
  let release!: () => void
  held.push(new Promise<void>((resolve) => (release = resolve)))
  return release
}

const column = (name: string, settings: Partial<ThemeColumn> = {}): ThemeColumn => ({
  label: name,
  name,
  width: '20',
  ...settings,
})
const BASE = [
  column('goods_name'),
  column('goods_cnt'),
  column('goods_price', { valueType: 'amount' }),
  column('total_money', { valueType: 'amount' }),
]
const CLOUD_FORMULA = [...BASE, column('weight_money', { valueType: 'amount', valueFunc: 'cloudWeightFunc' })]

function setup(columns: ThemeColumn[] = BASE, ordersType = 'sales') {
  const onChange = vi.fn()
  const state = useOrderLines({ columns: ref(columns), ordersType: ref(ordersType), onChange })
  return { state, onChange }
}

const line = (name: string, fields = {}) => ({ goods_name: name, goods_cnt: 1, goods_price: 2, ...fields })

describe('adding lines', () => {
  it('merges by index only above the last line and keeps a blank line last', async () => {
    const { state } = setup()
    state.ensureBlank()
    await state.addData(line('A'))
    state.ensureBlank()
    await state.addData(line('B'))
    await state.addData({ goods_cnt: 5 }, 0)
    await state.addData(line('C'), 1)
    expect(state.lines.value.map((l) => [l.goods_name, l.goods_cnt])).toEqual([
      ['A', 5],
      ['B', 1],
      ['C', 1],
    ])
    await state.addRecords([{ _id: 'g1', name: 'D', code: 'D1', unit: '个', price: 300 }], 'exchange')
    expect(state.lines.value.map((l) => [l.goods_name, l.remark, l.goods_cnt])).toEqual([
      ['A', '', 5],
      ['B', '', 1],
      ['C', '', 1],
      ['D', '退回', -1],
      ['D', '换货', 1],
      ['', '', 0],
    ])
  })

  it('leaves one blank line after the only line is removed', () => {
    const { state } = setup()
    void state.initData([line('A')])
    state.removeLine(1)
    state.removeLine(0)
    expect(state.lines.value).toHaveLength(1)
    expect(state.getListData()).toEqual([])
  })
})

describe('totals and the change event', () => {
  beforeEach(() => vi.useFakeTimers())
  afterEach(() => vi.useRealTimers())

  it('fires one change per burst of edits, with the totals of the last edit', async () => {
    const { state, onChange } = setup()
    await state.initData([line('A'), line('B')])
    onChange.mockClear()
    for (const qty of [2, 3, 4]) {
      state.lines.value[0].goods_cnt = qty
      await state.recalc(state.lines.value[0])
      vi.advanceTimersByTime(50)
    }
    expect(onChange).not.toHaveBeenCalled()
    vi.advanceTimersByTime(100)
    expect(onChange).toHaveBeenCalledTimes(1)
    expect(onChange.mock.calls[0][0]).toEqual({
      goodsTotalCount: 5,
      goodsOriginalMoney: 0,
      goodsTotalMoney: 10,
      goodsDiscountMoney: 0,
    })
  })

  it('loads cents, fires at once and hands the same cents back from the live lines', async () => {
    const { state, onChange } = setup()
    const stored = {
      goods_name: 'A',
      goods_cnt: 3,
      goods_price: 850,
      total_money: 2550,
      cost_price: 123.4,
      __max_goods_cnt: 9,
      snlist: [{ sn: 'S1' }],
    }
    await state.initData([stored], true)
    expect(onChange).toHaveBeenCalledWith(expect.objectContaining({ goodsTotalMoney: 25.5, goodsDiscountMoney: 0 }))
    const { __max_goods_cnt: _, ...saved } = stored
    expect(state.getResultData()).toEqual([saved])
  })
})

describe('formula results reach the line they were computed for', () => {
  beforeEach(() => (held.length = 0))

  it('drops a slow answer for a removed line instead of writing it onto the next one', async () => {
    const { state } = setup(CLOUD_FORMULA)
    await state.initData([line('A', { goods_cnt: 7 }), line('B', { goods_cnt: 2 })])
    const release = hold()
    const pending = state.recalc(state.lines.value[0])
    expect(state.rowState.loading).toBe(true)
    state.removeLine(0)
    release()
    await pending
    expect(state.lines.value[0]).toMatchObject({ goods_name: 'B', weight_money: 20 })
    expect(state.rowIndex.value).toBe(-1)
    expect(state.rowState.loading).toBe(false)
  })

  it('applies only the latest of two overlapping recalculations of one line', async () => {
    const { state } = setup(CLOUD_FORMULA)
    await state.initData([line('A')])
    const target = state.lines.value[0]
    const releaseFirst = hold()
    const releaseSecond = hold()
    target.goods_cnt = 2
    const first = state.recalc(target)
    target.goods_cnt = 3
    const second = state.recalc(target)
    releaseSecond()
    releaseFirst()
    await Promise.all([first, second])
    expect(target).toMatchObject({ goods_cnt: 3, total_money: 6, weight_money: 30 })
    expect(state.rowState).toMatchObject({ loading: false, error: false })
  })

  it('marks the failing line, empties its formula field and leaves the others working', async () => {
    const { state } = setup([...BASE, column('x', { valueFunc: 'comExpressionFunc', valueArgs: '{goods_cnt}*(' })])
    await state.initData([line('A'), line('B')])
    await state.recalc(state.lines.value[1])
    expect(state.rowState).toMatchObject({ error: true, loading: false })
    expect(state.rowState.message).toContain('计算错误')
    expect(state.rowIndex.value).toBe(1)
    expect(state.lines.value[1].x).toBe('')
    expect(state.lines.value[0].total_money).toBe(2)
  })
})
