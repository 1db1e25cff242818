import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Image, Message } from '@arco-design/web-vue'
import { createPinia } from 'pinia'
import { ref } from 'vue'
import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import PvGoodSelectPopover from '../PvGoodSelectPopover/index.vue'
import PvUnitSelecter from '../PvUnitSelecter/index.vue'
import PvOrdersGoodsView from '../PvOrdersGoodsView/index.vue'
import PvOrdersGoodsTable from './index.vue'
import PvSubItemsModal from './PvSubItemsModal.vue'

vi.mock('@/router', () => ({ default: { replace: vi.fn(), push: vi.fn() } }))

const GOODS = {
  _id: 'g1',
  name: '矿泉水',
  code: 'W01',
  unit: '瓶',
  price: 1000,
  bid_price: 600,
  unit_list: [
    { unit: '瓶', scale: 1 },
    { unit: '箱', scale: 12 },
  ],
  sku_datas: [{ _id: 's1', name: '', unit: '瓶', price: 1000 }],
}
const goodsReads: string[] = []
const gateway = fakeGateway({
  'pelor-app': ({ action, data }) => {
    if (action !== 'goods/index/getGoods') return { code: 0, data: {} }
    goodsReads.push(data.goodsId)
    return { code: 0, data: data.goodsId === GOODS._id ? GOODS : {} }
  },
})

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})
beforeEach(() => {
  goodsReads.length = 0
  document.body.innerHTML = ''
  // A real message would close on a timer after the body above is cleared.
  vi.spyOn(Message, 'warning').mockReturnValue(undefined as never)
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})

const column = (label: string, name: string, settings: Partial<ThemeColumn> = {}): ThemeColumn => ({
  label,
  name,
  width: '20',
  ...settings,
})

function mountTable(columns: ThemeColumn[] = [], props: Record<string, unknown> = {}, slots: Record<string, string> = {}) {
  return mount(PvOrdersGoodsTable, {
    props,
    slots,
    global: { plugins: [ArcoVue, createPinia()], provide: { 'theme-table-columns': ref(columns) } },
    attachTo: document.body,
  })
}

type TableApi = InstanceType<typeof PvOrdersGoodsTable>

const stored = {
  goods_id: 'g1',
  goods_name: '矿泉水',
  goods_no: 'W01',
  goods_unit: '瓶',
  goods_spec: '',
  goods_cnt: 2,
  goods_ori_price: 1000,
  goods_rate: 100,
  goods_price: 1000,
  total_money: 2000,
}

describe('PvOrdersGoodsTable', () => {
  it('shows the loaded lines in yuan with the totals and hands them back in cents', async () => {
    const wrapper = mountTable()
    const table = wrapper.vm as unknown as TableApi
    await table.initData([stored], true)
    await flushPromises()
    expect(wrapper.emitted('change')).toHaveLength(1)
    const text = wrapper.text()
    expect(text).toContain('商品数量：2.00')
    expect(text).toContain('原价金额：20.00')
    expect(text).toContain('折扣优惠：0.00')
    expect(text).toContain('商品总额：20.00')
    expect(wrapper.find('.arco-table-tr-summary').exists()).toBe(true)
    expect(table.getResultData()).toEqual([{ ...stored, total_ori_money: 2000 }])
  })

  it('hides the summary row and the discount figures when asked and when the layout has no original price', async () => {
    const wrapper = mountTable(
      [column('名称', 'goods_name'), column('数量', 'goods_cnt'), column('单价', 'goods_price', { valueType: 'amount' })],
      { showSummary: false },
    )
    await (wrapper.vm as unknown as TableApi).initData([stored], true)
    await flushPromises()
    expect(wrapper.find('.arco-table-tr-summary').exists()).toBe(false)
    expect(wrapper.text()).not.toContain('原价金额')
    expect((wrapper.vm as unknown as TableApi).getSummaryData().goodsDiscountMoney).toBe(0)
  })

  it('reprices a line for the unit chosen, reading the goods once', async () => {
    const wrapper = mountTable()
    const table = wrapper.vm as unknown as TableApi
    await table.initData([{ ...stored, goods_rate: 85, goods_price: 850 }], true)
    const units = wrapper.findAllComponents(PvUnitSelecter)
    units[0].vm.$emit('change', '箱')
    await flushPromises()
    units[0].vm.$emit('change', '瓶')
    await flushPromises()
    expect(table.getListData()[0]).toMatchObject({
      goods_unit: '瓶',
      goods_ori_price: 10,
      goods_rate: 85,
      goods_price: 8.5,
      total_money: 17,
    })
    units[0].vm.$emit('change', '箱')
    await flushPromises()
    expect(table.getListData()[0]).toMatchObject({ goods_unit: '箱', goods_ori_price: 120, goods_price: 102, total_money: 204 })
    expect(goodsReads).toEqual(['g1'])
  })

  it('fills a blank line from the goods searched, keeps a blank line last and takes typed text as a free line', async () => {
    const failed = vi.mocked(Message.error)
    const wrapper = mountTable()
    const table = wrapper.vm as unknown as TableApi
    await flushPromises()
    wrapper.findComponent(PvGoodSelectPopover).vm.$emit('change', { _id: 'g1' })
    await flushPromises()
    expect(table.getListData()).toEqual([
      expect.objectContaining({
        goods_id: 'g1',
        goods_name: '矿泉水',
        goods_no: 'W01',
        goods_cnt: 1,
        goods_price: 10,
        total_money: 10,
      }),
    ])
    wrapper.findComponent(PvGoodSelectPopover).vm.$emit('change', { _id: 'gone' })
    await flushPromises()
    expect(failed).toHaveBeenCalledWith('获取商品信息失败')
    wrapper.findComponent(PvGoodSelectPopover).vm.$emit('confirm', ' 手写货 ')
    await flushPromises()
    expect(table.getListData().map((line) => [line.goods_id, line.goods_name, line.total_money])).toEqual([
      ['g1', '矿泉水', 10],
      ['', '手写货', 0],
    ])
    expect(wrapper.findAllComponents(PvGoodSelectPopover)).toHaveLength(1)
  })

  it("renders the screen's own columns after the layout through its slots", async () => {
    const slotColumns = [{ dataIndex: 'batch', title: '批次' }]
    const wrapper = mountTable(
      [column('名称', 'goods_name')],
      { slotColumns },
      { batch: '<template #batch="{ record, rowIndex }">批{{ rowIndex }}{{ record.goods_name }}</template>' },
    )
    await (wrapper.vm as unknown as TableApi).initData([stored], true)
    await flushPromises()
    expect(wrapper.findAll('th').map((th) => th.text())).toEqual(['序号', '操作', '名称', '批次'])
    expect(wrapper.text()).toContain('批0矿泉水')
  })

  it('locks the unit of a traced line that does not come from another document', async () => {
    const wrapper = mountTable()
    const table = wrapper.vm as unknown as TableApi
    await table.initData(
      [
        { ...stored, snlist: [{ sn: 'A1' }] },
        { ...stored, snlist: [{ sn: 'A2' }], src_line_id: 'L1' },
      ],
      true,
    )
    await flushPromises()
    const disabled = wrapper.findAllComponents(PvUnitSelecter).map((unit) => unit.find('.arco-select-view-disabled').exists())
    expect(disabled).toEqual([true, false, false])
  })
})

describe('PvOrdersGoodsView', () => {
  it('shows stored cents as yuan with the markers, the code and the resized picture', () => {
    const lines = [
      { ...stored, _id: 'l1', goods_img: 'https://files/w.png', biz_type: 'return', goods_cnt: -2.0004, total_money: -2000 },
      { ...stored, _id: 'l2', gift: true, goods_price: 0, total_money: 0, trace_type: 2 },
    ]
    const columns = [
      column('名称', 'goods_name'),
      column('图片', 'goods_img'),
      column('编号', 'goods_no'),
      column('数量', 'goods_cnt', { sum: true }),
      column('单价', 'goods_price', { valueType: 'amount' }),
      column('金额', 'total_money', { valueType: 'amount' }),
    ]
    const wrapper = mount(PvOrdersGoodsView, {
      props: { data: lines },
      global: { plugins: [ArcoVue], provide: { 'theme-table-columns': ref(columns) } },
    })
    const text = wrapper.text()
    expect(text).toContain('退货')
    expect(text).toContain('赠品')
    expect(text).toContain('No：W01')
    expect(text).toContain('BN')
    expect(text).toContain('-2')
    expect(text).toContain('-20.00')
    expect(wrapper.findComponent(Image).props('src')).toBe('https://files/w.png?x-oss-process=image/resize,w_600')
    expect(wrapper.findAll('th').map((th) => th.text())).not.toContain('编号')
  })

  it('sums a price column in yuan, as its cells read, on the 合计 row', () => {
    const lines = [
      { ...stored, _id: 'l1', goods_cnt: 1, goods_price: 9000, total_money: 9000 },
      { ...stored, _id: 'l2', goods_cnt: 1, goods_price: 10500, total_money: 10500 },
    ]
    const columns = [
      column('名称', 'goods_name', { readonly: true }),
      column('退货量', 'goods_cnt', { inputType: 'number', valueType: 'number', sum: true }),
      column('进价', 'goods_price', { inputType: 'number', valueType: 'amount', sum: true }),
      column('金额', 'total_money', { readonly: true, valueType: 'amount', sum: true }),
    ]
    const wrapper = mount(PvOrdersGoodsView, {
      props: { data: lines },
      global: { plugins: [ArcoVue], provide: { 'theme-table-columns': ref(columns) } },
    })
    const summary = wrapper.findAll('tfoot td').map((td) => td.text())
    expect(summary).toEqual(['', '合计', '2', '195.00', '195.00'])
  })

  it.each([
    [100, 100],
    [300, 'fewer'],
  ] as const)('of %i lines draws %s rows', (count, drawn) => {
    const lines = Array.from({ length: count }, (_, i) => ({ ...stored, _id: `l${i}`, goods_name: `商品${i}` }))
    const wrapper = mount(PvOrdersGoodsView, {
      props: { data: lines, showSummary: false },
      global: { plugins: [ArcoVue], provide: { 'theme-table-columns': ref([column('名称', 'goods_name')]) } },
    })
    const rows = wrapper.findAll('tbody tr').length
    if (drawn === 'fewer') expect(rows).toBeLessThan(count / 2)
    else expect(rows).toBe(drawn)
    expect(wrapper.text()).toContain('商品0')
  })
})

describe('PvSubItemsModal', () => {
  it('offers twelve cells by default, pre-filled from the line, and hands back the cells as typed', async () => {
    const wrapper = mount(PvSubItemsModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
    const success = vi.fn()
    ;(wrapper.vm as unknown as { show: (o: object) => void }).show({ label: '米数', items: [45.72, null, 3], success })
    await flushPromises()
    expect(document.body.textContent).toContain('编辑米数')
    const cells = document.querySelectorAll<HTMLInputElement>('.arco-modal input')
    expect([...cells].map((cell) => cell.value)).toEqual(['45.72', '', '3', ...Array(9).fill('')])
    cells[1].value = '7'
    cells[1].dispatchEvent(new Event('input'))
    ;[...document.querySelectorAll('button')].find((b) => b.textContent?.trim() === '确定')!.click()
    expect(success).toHaveBeenCalledWith(['45.72', '7', '3', ...Array(9).fill('')])
  })
})
