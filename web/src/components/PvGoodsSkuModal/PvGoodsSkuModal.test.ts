import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Button, Modal } from '@arco-design/web-vue'

const goodsApi = vi.hoisted(() => ({ getGoods: vi.fn(), listGoods: vi.fn() }))
vi.mock('@/api/goods', () => ({ goodsApi }))

const { default: PvGoodsSkuModal } = await import('./index.vue')
const { default: PvGoodsSelectModal } = await import('../PvGoodsSelectModal/index.vue')

const prices = { price: 1000, market_price: 0, bid_price: 600, min_price: 0, cost_price: 0 }
const GOODS = {
  _id: 'g1',
  name: '矿泉水',
  unit: '瓶',
  unit_list: [
    { unit: '瓶', scale: 1 },
    { unit: '箱', scale: 12, desc: '(=12瓶)' },
  ],
  spec_list: [{ name: '规格', values: ['小', '大'] }],
  sku_diff_price: true,
  ...prices,
  sku_datas: [
    { _id: 's1', name: '小', unit: '瓶', ...prices },
    { _id: 's2', name: '大', unit: '瓶', ...prices, price: 1500 },
  ],
}
const party = { _id: 'c1', type: 'store', discount_rate: 85 }

function mountChooser() {
  return mount(PvGoodsSkuModal, { global: { plugins: [ArcoVue], provide: { bizInfo: party } }, attachTo: document.body })
}
const clickText = async (text: string) => {
  const button = document.querySelectorAll('button')
  const found = [...button].find((b) => b.textContent?.trim() === text)
  found!.click()
  await flushPromises()
}

describe('PvGoodsSkuModal', () => {
  beforeEach(() => {
    vi.restoreAllMocks()
    document.body.innerHTML = ''
    goodsApi.getGoods.mockReset().mockResolvedValue({ data: structuredClone(GOODS) })
  })

  it('reads the goods with the customer, preselects the level price and merges a repeated choice', async () => {
    const success = vi.fn()
    const wrapper = mountChooser()
    await (wrapper.vm as any).show('g1', { success })
    await flushPromises()
    expect(goodsApi.getGoods).toHaveBeenCalledWith({ goodsId: 'g1', storeId: 'c1', showStock: true })
    const outlined = wrapper.findAllComponents(Button).find((b) => b.props('type') === 'outline')!
    expect(outlined.text()).toBe('8.5 等级价')
    await clickText('加入')
    await clickText('加入')
    await clickText('赠品')
    await clickText('确认选择')
    const [records] = success.mock.calls[0]
    expect(records.map((r: any) => [r.sku_id, r.goods_num, !!r.gift, r.main_price])).toEqual([
      ['s1', 2, false, 850],
      ['s1', 1, true, 0],
    ])
    expect(records[0]).not.toHaveProperty('sku_datas')
  })

  it('asks before taking a variant without a price entry', async () => {
    const confirm = vi.spyOn(Modal, 'confirm').mockImplementation((config: any) => {
      config.onOk()
      return {} as never
    })
    const success = vi.fn()
    const wrapper = mountChooser()
    await (wrapper.vm as any).show('g1', { unit: '桶', success })
    await flushPromises()
    await clickText('确认选择')
    expect(confirm).toHaveBeenCalledWith(expect.objectContaining({ title: '提示', content: '该单品缺失，确定要选择？' }))
    expect(success).toHaveBeenCalledWith(expect.objectContaining({ unit: '桶', sku_id: '', main_price: 0 }))
  })
})

describe('PvGoodsSelectModal', () => {
  it('picks a row by typed quantity at the discounted price it shows', async () => {
    goodsApi.listGoods
      .mockReset()
      .mockResolvedValue({ data: [{ _id: 'g2', name: '纸巾', unit: '包', price: 1000, spec_list: [] }] })
    const wrapper = mount(PvGoodsSelectModal, {
      global: { plugins: [ArcoVue], provide: { bizInfo: party, warehouseInfo: { _id: 'w1', name: '主仓' } } },
      attachTo: document.body,
    })
    ;(wrapper.vm as any).show()
    await flushPromises()
    expect(goodsApi.listGoods).toHaveBeenCalledWith(
      expect.objectContaining({ warehouseId: 'w1', storeId: 'c1', origin: 'pc', simple: true }),
    )
    const price = document.querySelector('s')
    expect(price?.textContent).toBe('10')
    const number = wrapper.findAllComponents({ name: 'InputNumber' })[0]
    number.vm.$emit('change', 3)
    await flushPromises()
    await clickText('确定提交')
    const [records] = wrapper.emitted('submit')![0] as any[]
    expect(records).toEqual([
      expect.objectContaining({ _id: 'g2', goods_num: 3, main_price: 850, goods_price: 8.5, sku_id: '', remark: '' }),
    ])
  })

  it('passes a goods with variants through the variant dialog, one record per variant, with its own stock', async () => {
    document.body.innerHTML = ''
    const goods = structuredClone(GOODS)
    goods.sku_datas = goods.sku_datas.map((entry, i) => ({ ...entry, stock_num: [8, 4][i] }))
    goodsApi.getGoods.mockReset().mockResolvedValue({ data: { ...goods, stock_num: 12, cost_price: 650 } })
    goodsApi.listGoods.mockReset().mockResolvedValue({ data: [{ ...GOODS, stock_num: 12 }] })
    const wrapper = mount(PvGoodsSelectModal, {
      global: { plugins: [ArcoVue], provide: { warehouseInfo: { _id: 'w1', name: '主仓' } } },
      props: { mainPrice: 'cost_price' },
      attachTo: document.body,
    })
    ;(wrapper.vm as any).show()
    await flushPromises()
    const name = [...document.querySelectorAll('.arco-link')].find((link) => link.textContent === '矿泉水') as HTMLElement
    name.click()
    await flushPromises()
    expect(goodsApi.getGoods).toHaveBeenCalledWith({ goodsId: 'g1', warehouseId: 'w1', showStock: true })
    await clickText('加入')
    await clickText('大')
    await clickText('加入')
    await clickText('确认选择')
    expect(document.body.textContent).toContain('您已选择：1 种商品')
    await clickText('确定提交')
    const [records] = wrapper.emitted('submit')![0] as any[]
    expect(records.map((r: any) => [r.sku_id, r.goods_num, r.stock_num, r.cost_price])).toEqual([
      ['s1', 1, 8, 650],
      ['s2', 1, 4, 650],
    ])
  })
})
