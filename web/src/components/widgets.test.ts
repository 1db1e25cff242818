import { describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import GiSvgIcon from './GiSvgIcon/index.vue'
import PvFormulaPopover from './PvFormulaPopover/index.vue'
import { buildColumnSettings, scrollHolding, visibleColumns } from './GiTable/columnSettings'
import { breakpointOf } from '@/hooks/useBreakpoint'

describe('GiSvgIcon', () => {
  it.each([
    [16, '16px'],
    ['2em', '2em'],
  ])('sizes %s as %s', (size, css) => {
    const svg = mount(GiSvgIcon, { props: { name: 'menu-home', size } })
    expect(svg.attributes('style')).toContain(`width: ${css}`)
    expect(svg.classes()).toEqual(['svg-icon', 'icon-menu-home'])
    expect(svg.find('use').attributes('href')).toBe('#icon-menu-home')
  })
})

describe('breakpoints', () => {
  it.each([
    [400, 'xs'],
    [576, 'sm'],
    [768, 'md'],
    [1199, 'lg'],
    [1200, 'xl'],
    [1600, 'xxl'],
  ])('a window %i wide is %s', (width, name) => {
    expect(breakpointOf(width)).toBe(name)
  })
})

describe('table column settings', () => {
  const columns = [
    { title: '名称', dataIndex: 'name' },
    { title: '备注', dataIndex: 'remark', hide: true },
    { title: '操作' },
  ] as any[]

  it('keys columns by data index, else text title; hidden and locked as given', () => {
    expect(buildColumnSettings(columns, ['name'])).toEqual([
      { key: 'name', title: '名称', show: true, disabled: true },
      { key: 'remark', title: '备注', show: false, disabled: false },
      { key: '操作', title: '操作', show: true, disabled: false },
    ])
  })

  it.each([
    { what: 'grows past its minimum to hold a column of the rest', given: 300, selectable: true, minWidth: 340 },
    { what: 'keeps a minimum that already holds them', given: 500, selectable: false, minWidth: 500 },
  ])('a scrolling table $what', ({ given, selectable, minWidth }) => {
    const shown = [{ title: '单号', width: 140 }, { title: '备注', minWidth: 160 }, { title: '操作' }] as any[]
    expect(scrollHolding({ x: '100%', minWidth: given }, shown, selectable)).toEqual({ x: '100%', minWidth })
  })

  it('leaves a table without a minimum column width as it was given', () => {
    const scroll = { x: '100%', minWidth: 300 }
    expect(scrollHolding(scroll, [{ title: '单号', width: 400 }] as any[], true)).toBe(scroll)
  })

  it('shows the shown columns in the order of the settings', () => {
    const settings = buildColumnSettings(columns, []).reverse()
    expect(visibleColumns(columns, settings).map((c) => c.title)).toEqual(['操作', '名称'])
  })
})

describe('PvFormulaPopover', () => {
  it('opens its equation when the pointer rests on the figure given as bare text', async () => {
    const datas = [{ label: '期初余额', value: '1.00' }, { value: '=' }, { label: '账户余额', value: '1.00' }]
    const wrapper = mount(PvFormulaPopover, {
      props: { title: '账户金额', datas },
      slots: { default: '1.00' },
      global: { plugins: [ArcoVue] },
      attachTo: document.body,
    })
    await wrapper.find('.pv-formula-popover__trigger').trigger('mouseenter')
    await vi.waitFor(() => expect(document.body.textContent).toContain('期初余额'))
    expect(document.body.textContent).toContain('账户金额')
    wrapper.unmount()
  })
})
