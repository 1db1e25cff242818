import { beforeEach, describe, expect, it, vi } from 'vitest'
import { computed } from 'vue'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { blankStockLine, type StockLinesTable, type TransferSummary } from './stockLines'

const goods = vi.hoisted(() => ({ getGoodsByCode: vi.fn(), listGoods: vi.fn(), getGoods: vi.fn() }))
vi.mock('@/api/goods', () => ({ goodsApi: goods }))

const { default: PvTransferGoodsTable } = await import('./PvTransferGoodsTable.vue')
const { default: PvScanInput } = await import('@/components/PvScanInput/index.vue')
const { default: LineRemark } = await import('@/components/PvOrdersGoodsTable/LineRemark.vue')
const { default: LineRowButtons } = await import('@/components/PvOrdersGoodsTable/LineRowButtons.vue')

function mounted(warehouse: { _id: string; name: string }) {
  return mount(PvTransferGoodsTable, {
    global: { plugins: [ArcoVue], provide: { warehouseInfo: computed(() => warehouse) } },
    attachTo: document.body,
  })
}

const exposed = (wrapper: ReturnType<typeof mounted>) => wrapper.vm as unknown as StockLinesTable<TransferSummary>
const button = (text: string) =>
  [...document.querySelectorAll<HTMLButtonElement>('button')].find((b) => b.textContent?.includes(text))!

describe('the transfer line table', () => {
  beforeEach(() => {
    document.body.innerHTML = ''
    vi.spyOn(Message, 'error').mockImplementation(() => ({}) as never)
  })

  it('refuses saving with the blank row alone, and picking before the source warehouse', async () => {
    const wrapper = mounted({ _id: '', name: '' })
    await flushPromises()
    expect(() => exposed(wrapper).validate()).toThrow('未添加任何商品信息')
    button('选择商品').click()
    expect(Message.error).toHaveBeenCalledWith('请选择调出仓库')
    wrapper.unmount()
  })

  it('reports a code that names no goods', async () => {
    goods.getGoodsByCode.mockResolvedValue({ data: null })
    const wrapper = mounted({ _id: 'w1', name: '主仓' })
    const scan = wrapper.findComponent(PvScanInput)
    scan.vm.$emit('search', '690000')
    await flushPromises()
    expect(goods.getGoodsByCode).toHaveBeenCalledWith({ code: '690000' })
    expect(Message.error).toHaveBeenCalledWith('未找到商品')
    wrapper.unmount()
  })

  it('keeps a blank row last, totals the named lines and hands back only those', async () => {
    const wrapper = mounted({ _id: 'w1', name: '主仓' })
    const table = exposed(wrapper)
    table.initData([{ ...blankStockLine(), goods_id: 'g1', goods_name: '可乐', goods_cnt: 4, goods_price: 2.5 }])
    table.addData({ ...blankStockLine(), goods_id: 'g2', goods_name: '雪碧', goods_cnt: 1, goods_price: 3 })
    await flushPromises()
    expect(document.querySelectorAll('.stock-move-table tbody tr')).toHaveLength(3)
    expect(table.getSummaryData()).toEqual({ totalMoney: 13, totalCount: 5 })
    expect(table.getData().map((line) => [line.goods_name, line.total_money, '__row' in line])).toEqual([
      ['可乐', 10, false],
      ['雪碧', 3, false],
    ])
    expect(wrapper.emitted('change')!.at(-1)).toEqual([{ totalMoney: 13, totalCount: 5 }])
    expect(() => table.validate()).not.toThrow()
    wrapper.unmount()
  })

  it("writes a line's remark from its box, and adds and drops lines by + and −", async () => {
    const wrapper = mounted({ _id: 'w1', name: '主仓' })
    const table = exposed(wrapper)
    table.initData([
      { ...blankStockLine(), goods_id: 'g1', goods_name: '可乐', goods_cnt: 1 },
      { ...blankStockLine(), goods_id: 'g2', goods_name: '雪碧', goods_cnt: 1 },
    ])
    await flushPromises()
    wrapper.findAllComponents(LineRemark)[1].vm.$emit('update:modelValue', '冷藏')
    const rows = () => wrapper.findAllComponents(LineRowButtons)
    rows()[0].vm.$emit('insert')
    await flushPromises()
    expect(rows()).toHaveLength(4)
    rows()[0].vm.$emit('remove')
    await flushPromises()
    expect(table.getData().map((line) => [line.goods_name, line.remark])).toEqual([['雪碧', '冷藏']])
    wrapper.unmount()
  })
})
