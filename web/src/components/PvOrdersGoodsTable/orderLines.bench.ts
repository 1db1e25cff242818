import { bench, describe } from 'vitest'
import { ref } from 'vue'
import { getDefaultTableColumns } from '@/api/enums/ordersColumns'
import { useOrderLines } from './useOrderLines'

// Targets: the result of 1,000 lines under 20 ms; one recalculation plus the summary under 5 ms.
const LINES = 1000
const columns = getDefaultTableColumns('sales')
const stored = Array.from({ length: LINES }, (_, i) => ({
  goods_id: 'g' + i,
  goods_name: '商品' + i,
  goods_no: 'N' + i,
  goods_unit: '个',
  goods_cnt: (i % 7) + 1,
  goods_ori_price: 1000 + i,
  goods_rate: 100,
  goods_price: 1000 + i,
  total_money: 0,
  cost_price: 700,
  __max_goods_cnt: 99,
  snlist: [{ sn: 'S' + i, __checked: true }],
}))

const state = useOrderLines({ columns: ref(columns), ordersType: ref('sales'), onChange: () => undefined })
await state.initData(stored, true)
state.stop()

describe(`${LINES} lines`, () => {
  bench('getResultData', () => {
    state.getResultData()
  })

  bench('one recalculation plus summary', async () => {
    const line = state.lines.value[500]
    line.goods_cnt = Number(line.goods_cnt) + 1
    await state.recalc(line)
    state.stop()
    state.getSummaryData()
  })
})
