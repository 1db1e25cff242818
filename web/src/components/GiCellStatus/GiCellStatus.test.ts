import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import { SALES_ORDERS_STATUS, SALES_REFUND_STATUS } from '@/api/enums/status'
import GiCellSettleStatus from '../GiCellSettleStatus/index.vue'
import GiCellStatus from './index.vue'

const text = (component: object, props: object) => mount(component, { props, global: { plugins: [ArcoVue] } }).text()

describe('the state cells', () => {
  it.each([
    [SALES_ORDERS_STATUS, 0, '待审核'],
    [SALES_ORDERS_STATUS, 1, '待出库'],
    [SALES_ORDERS_STATUS, 2, '待发货'],
    [SALES_ORDERS_STATUS, 9, '已完成'],
    [SALES_REFUND_STATUS, 1, '待入库'],
    [SALES_REFUND_STATUS, 2, '待完成'],
    [SALES_ORDERS_STATUS, 7, '未知'],
    [undefined, 1, '正常'],
    [undefined, 0, '停用'],
  ])('%#: state %i reads %s', (options, status, shown) => {
    expect(text(GiCellStatus, options ? { status, options } : { status })).toBe(shown)
  })

  it.each([
    [0, '未结算'],
    [1, '未结清'],
    [9, '已完成'],
    [5, ''],
  ])('settlement %i reads "%s"', (status, shown) => {
    expect(text(GiCellSettleStatus, { status })).toBe(shown)
  })
})
