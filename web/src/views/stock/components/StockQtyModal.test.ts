import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { InputNumber, Message, Modal } from '@arco-design/web-vue'

const api = vi.hoisted(() => ({
  getGoodsSkuStockData: vi.fn(),
  updateGoodsStock: vi.fn(),
  updateGoodsCostPrice: vi.fn(),
  deleteGoods: vi.fn(),
}))
vi.mock('@/api/stock/goods', () => ({ stockGoodsApi: api }))
vi.mock('@/api/stock/warehouse', () => ({ warehouseApi: { list: vi.fn().mockResolvedValue({ data: [] }) } }))

const { default: StockQtyModal } = await import('./StockQtyModal.vue')

const GOODS = {
  _id: 'g1',
  unit: '瓶',
  cost_price: 150,
  unit_list: [
    { unit: '瓶', scale: 1 },
    { unit: '箱', scale: 12 },
  ],
}

const record = (sku: string, cost: number) => ({
  stock_id: `st-${sku}`,
  _id: 'g1',
  sku_id: sku,
  sku_name: sku,
  unit: '瓶',
  warehouse_id: 'w1',
  remain_count: 5,
  holding_count: 0,
  cost_price: cost,
})

type Exposed = { open: (options: object) => void }

async function opened(mode: 'stock' | 'cost', rows: object[], warehouseId = 'w1') {
  api.getGoodsSkuStockData.mockResolvedValue({ data: rows })
  const wrapper = mount(StockQtyModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  ;(wrapper.vm as unknown as Exposed).open({ goods: GOODS, warehouseId, mode })
  await flushPromises()
  return wrapper
}

const okButton = () =>
  [...document.querySelectorAll<HTMLButtonElement>('.arco-modal-footer button')].find((b) => b.textContent?.includes('保存'))!

describe('StockQtyModal', () => {
  beforeEach(() => {
    document.body.innerHTML = ''
    for (const fn of Object.values(api)) fn.mockReset().mockResolvedValue({ data: null })
    vi.spyOn(Message, 'warning').mockImplementation(() => ({}) as never)
    vi.spyOn(Message, 'success').mockImplementation(() => ({}) as never)
  })

  it('sets a goods without a record through one "默认" row with an empty stock id', async () => {
    const wrapper = await opened('stock', [])
    expect(api.getGoodsSkuStockData).toHaveBeenCalledWith({ goodsId: 'g1', warehouseId: 'w1', allSku: true })
    expect(document.body.textContent).toContain('默认')
    okButton().click()
    await flushPromises()
    expect(api.updateGoodsStock).toHaveBeenCalledWith({
      goodsId: 'g1',
      warehouseId: 'w1',
      stockData: [{ stock_id: '', sku_id: '', unit: '瓶', warehouse_id: 'w1', cost_price: 150, remain_count: 0 }],
    })
    expect(wrapper.emitted('success')).toHaveLength(1)
    wrapper.unmount()
  })

  it.each([
    { what: 'without a warehouse', rows: [record('s1', 100)], warehouse: '', warning: '请先选择仓库' },
    {
      what: 'with a quantity below 0',
      rows: [{ ...record('红', 100), remain_count: -1 }],
      warehouse: 'w1',
      warning: '【红】库存量不能小于 0',
    },
  ])('refuses a stock save $what and stays open', async ({ rows, warehouse, warning }) => {
    const wrapper = await opened('stock', rows, warehouse)
    okButton().click()
    await flushPromises()
    expect(Message.warning).toHaveBeenCalledWith(warning)
    expect(api.updateGoodsStock).not.toHaveBeenCalled()
    expect(wrapper.emitted('success')).toBeUndefined()
    wrapper.unmount()
  })

  it('sends one goods-level cost, whatever the rows hold, and shows their costs read-only', async () => {
    const wrapper = await opened('cost', [record('s1', 120), record('s2', 150), record('s3', 200)])
    expect(document.querySelectorAll('.arco-table .arco-input-number:not(.pv-input-unit-num__input)')).toHaveLength(0)
    const costInput = wrapper.findAllComponents(InputNumber).find((input) => input.classes().includes('qty-modal__cost'))!
    costInput.vm.$emit('update:modelValue', 1.8)
    await flushPromises()
    okButton().click()
    await flushPromises()
    expect(api.updateGoodsCostPrice).toHaveBeenCalledTimes(1)
    expect(api.updateGoodsCostPrice).toHaveBeenCalledWith({ goodsId: 'g1', costPrice: 180, unit: '瓶', unitScale: 1 })
    expect(api.updateGoodsStock).not.toHaveBeenCalled()
    wrapper.unmount()
  })

  it('asks before clearing a row with a record and drops a row without one at once', async () => {
    vi.spyOn(Modal, 'confirm').mockImplementation((config: any) => {
      void config.onBeforeOk()
      return {} as never
    })
    const wrapper = await opened('stock', [record('s1', 100), { ...record('s2', 100), stock_id: '' }])
    const removes = () => [...document.querySelectorAll<HTMLElement>('.arco-table .arco-link')]
    removes()[1].click()
    await flushPromises()
    expect(Modal.confirm).not.toHaveBeenCalled()
    removes()[0].click()
    await flushPromises()
    expect(api.deleteGoods).toHaveBeenCalledWith({ goodsId: 'g1', goodsSkuId: 's1', stockId: 'st-s1' })
    expect(removes()).toHaveLength(0)
    wrapper.unmount()
  })
})
