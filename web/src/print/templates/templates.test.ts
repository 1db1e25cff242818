import { describe, expect, it } from 'vitest'
import { getTemplate, templates } from '.'

describe('getTemplate', () => {
  it('gives receipts and payments their voucher whatever the id', () => {
    const receipt = getTemplate('a4', 'receipt')
    expect(receipt?.orders_type).toEqual(['receipt'])
    expect(receipt?.data.panels[0]).toMatchObject({ width: 241, height: 140, orient: 2, fontFamily: 'SimSun', paperHeader: 56 })
    expect(JSON.stringify(receipt)).toContain('收 款 收 据')
    const payment = getTemplate('', 'payment')
    expect(payment?.data.panels[0].paperHeader).toBe(55.5)
    expect(JSON.stringify(payment)).toContain('付款单位（盖章）')
  })

  it('gives nothing for an unknown id, and a fresh copy each time', () => {
    expect(getTemplate('nope', 'sales')).toBeUndefined()
    const first = getTemplate('a4', 'sales')!
    first.data.panels[0].printElements.length = 0
    expect(getTemplate('a4', 'sales')!.data.panels[0].printElements.length).toBeGreaterThan(0)
  })

  it('has a layout behind every general entry and only short ids', () => {
    for (const entry of templates) {
      const layout = getTemplate(entry._id, entry.orders_type[0])!
      expect(layout.type).toBe('standard')
      expect(layout.data.panels[0].paperNumberContinue).toBe(true)
      expect(layout._id!.length).not.toBe(24)
    }
  })

  it('places the A4 elements where the standard design has them', () => {
    const elements = getTemplate('a4')!.data.panels[0].printElements
    const place = (title: string, at = 0) => {
      const { left, top, width, height } = elements.filter((e: any) => e.options.title === title)[at].options
      return [left, top, width, height]
    }
    expect(place('标题')).toEqual([148, 14, 300, 25.5])
    expect(place('(单据类型)')).toEqual([501, 18, 73.5, 13])
    expect(place('单号')).toEqual([391.5, 40, 183, 13])
    expect(place('订单数据')).toEqual([20, 70, 555, 118])
    expect(place('制单人')).toEqual([192, 192, 94.5, 13])
    expect(place('收货人(盖章/签字）')).toEqual([445.5, 192, 129, 13])
    expect(place('地址', 1)).toEqual([20, 206, 555, 13])
    const columns = elements.find((e: any) => e.printElementType.type === 'table').options.columns[0]
    expect(columns.map((c: any) => c.field)).toEqual([
      'searno',
      'goods_name',
      'goods_no',
      'goods_spec',
      'goods_unit',
      'goods_cnt',
      'goods_price',
      'total_money',
      'remark',
    ])
  })

  it('adds the original price and discount to landscape A4 and drops the goods number from 190 mm', () => {
    const fields = (id: string) =>
      getTemplate(id)!
        .data.panels[0].printElements.find((e: any) => e.printElementType.type === 'table')
        .options.columns[0].map((c: any) => c.field)
    expect(fields('a4xl')).toContain('goods_ori_price')
    expect(fields('d190x130mm')).not.toContain('goods_no')
  })
})
