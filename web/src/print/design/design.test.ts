import { beforeEach, describe, expect, it } from 'vitest'
import { getTemplate } from '../templates'
import type { PrintTpl } from '../templateTypes'
import { designedTemplate, previewNumbers } from './designerTemplate'
import { ELEMENT_GROUPS } from './elementGroups'
import { hiprintConfig } from './hiprintConfig'
import { GuardedScripts } from './guardedScripts'
import { readPanelState, storePanelState } from './panelStorage'
import { findRefusal } from '../guard/scriptOptions'
import { guardScript } from '../guard/deadline'

const page = (formatter: string) => ({ panels: [{ printElements: [{ options: { formatter } }] }] })

describe('saving a design', () => {
  const a4 = getTemplate('a4', 'sales')!

  it.each([
    ['a built-in drops its short id', 'a4', undefined],
    ['a stored template keeps its id', '0123456789abcdef01234567', '0123456789abcdef01234567'],
  ])('%s', (_, id, kept) => {
    const saved = designedTemplate({ ...a4, _id: id }, page('function(t,v){return v}'))
    expect(saved._id).toBe(kept)
    expect(saved.data).toEqual(page('function(t,v){return v}'))
    expect(saved.name).toBe(a4.name)
  })

  it('refuses a script with a guarded word, naming template, option and word', () => {
    const design = { panels: [{ printElements: [{ options: { columns: [[{ styler2: 'function(){setTimeout(x)}' }]] } }] }] }
    expect(() => designedTemplate({ ...a4, name: '门店单' } as PrintTpl, design)).toThrow(
      '模板「门店单」的选项 styler2 含有不允许的内容：setTimeout',
    )
  })
})

describe('preview numbers', () => {
  it.each([
    [',,', []],
    [' XS001 ,,XS002,', ['XS001', 'XS002']],
  ])('%j → %j', (text, numbers) => {
    expect(previewNumbers(text)).toEqual(numbers)
  })
})

describe('designer elements', () => {
  it('offer only scripts the guard passes and runs', () => {
    const items = ELEMENT_GROUPS.flatMap((group) => group.items)
    expect(findRefusal({ panels: [{ printElements: items }] })).toBeUndefined()
    for (const item of items) {
      const formatter = item.options?.formatter
      if (typeof formatter === 'string') expect(guardScript(formatter), item.title).toBeDefined()
    }
  })

  it('print the approver from the record and custom text as plain text', () => {
    const find = (title: string) => ELEMENT_GROUPS.flatMap((group) => group.items).find((item) => item.title === title)!
    expect(find('审核人').options?.field).toBe('ordersDetail.approved_uname')
    expect(find('自定义文本').type).toBe('text')
  })
})

describe('shapes and composites', () => {
  const group = (title: string) => ELEMENT_GROUPS.find((entry) => entry.title === title)!.items

  it('are element types of their own: each shape by its key, the composites under their old ids', () => {
    for (const item of group('辅助')) expect(item.type).toBe(item.tid.split('.')[1])
    expect(group('辅助').find((item) => item.type === 'stamp')!.options?.backgroundColor).toBe('#ff0000cc')
    expect(group('复合').map((item) => [item.tid, item.title, item.type, (item.children as unknown[]).length])).toEqual([
      ['defaultModule.compositeLabelValue', '标签+值', 'composite', 2],
      ['defaultModule.compositeHeader', '标题+内容', 'composite', 2],
      ['defaultModule.compositeImageText', '图片+说明', 'composite', 2],
    ])
  })

  it('show their options: the polygon its sides first, composites and the stamp their sizes', () => {
    const config = hiprintConfig() as Record<string, any>
    expect(config.polygon.tabs[0].options[0]).toEqual({ name: 'polygonSides', hidden: false })
    expect(config.polygon.default).toEqual({ width: 90, height: 90, polygonSides: 5 })
    expect(config.composite.default).toEqual({ width: 120, height: 120 })
    expect(config.stamp.tabs.map((tab: any) => tab.name)).toEqual(['基础', '样式', '高级'])
  })
})

describe('scripts in the designer', () => {
  it('run guarded and come back as written', () => {
    const scripts = new GuardedScripts()
    const written = 'function(t,v){for(;;){} }'
    const design = scripts.guardAll(page(written))
    const running = design.panels[0].printElements[0].options.formatter
    expect(running).toContain('__pvDeadline()')
    expect(scripts.guard(running)).toBe(running)
    expect(scripts.restoreAll(design)).toEqual(page(written))
  })

  it.each(['function(){return eval(1)}', 'not a script ('])('keep %s from running until it is mended', (written) => {
    const scripts = new GuardedScripts()
    const running = scripts.guard(written)
    expect(new Function('return ' + running)()()).toBe('')
    expect(scripts.original(running)).toBe(written)
  })
})

describe('panel state kept for the design frame', () => {
  beforeEach(() => localStorage.clear())

  it('stores and reads back position and collapsed flag', () => {
    storePanelState({ name: 'settings', pos: { left: 40, top: 12 } })
    storePanelState({ name: 'settings', collapsed: true })
    expect(localStorage.getItem('hiprint_panel_collapsed_settings')).toBe('true')
    expect(readPanelState('settings')).toEqual({ pos: { left: 40, top: 12 }, collapsed: true })
    expect(readPanelState('elementTypes')).toEqual({ pos: undefined, collapsed: false })
  })

  it.each([
    ['an unknown panel', { name: 'token', collapsed: true }],
    ['a position that is no number', { name: 'settings', pos: { left: 'x', top: 1 } }],
    ['a flag that is no boolean', { name: 'settings', collapsed: 'true' }],
  ])('refuses %s', (_, payload) => {
    expect(() => storePanelState(payload)).toThrow()
    expect(localStorage.length).toBe(0)
  })
})
