import { beforeEach, describe, expect, it, vi } from 'vitest'
import { dropInterruptedTemplate, RENDER_MARKER_KEY, whileRendering } from './renderMarker'
import type { PrintTpl } from './templateTypes'

const COMPANY_ID = 'c'.repeat(24)
const company = { _id: COMPANY_ID, name: '门店小票', orders_type: ['sales'] } as PrintTpl
const builtin = { _id: 'a4', name: 'A4', orders_type: ['sales'] } as PrintTpl
const other = { _id: 'd'.repeat(24), name: '其他', orders_type: ['sales'] } as PrintTpl

beforeEach(() => localStorage.clear())

describe('the marker while a template renders', () => {
  it.each([
    ['a company template', company, { templateId: COMPANY_ID, name: '门店小票', kind: 'sales' }],
    ['a built-in layout', builtin, null],
    ['an unsaved template', { ...company, _id: '' }, null],
  ])('for %s is %j during the render', async (_, template, expected) => {
    let during: unknown
    await whileRendering(template, 'sales', async () => {
      during = JSON.parse(localStorage.getItem(RENDER_MARKER_KEY) ?? 'null')
    })
    expect(during).toEqual(expected)
    expect(localStorage.getItem(RENDER_MARKER_KEY)).toBeNull()
  })

  it('is cleared when the render fails, and the failure passes on', async () => {
    await expect(whileRendering(company, 'sales', () => Promise.reject(new Error('模板渲染超时，已停止')))).rejects.toThrow(
      '模板渲染超时',
    )
    expect(localStorage.getItem(RENDER_MARKER_KEY)).toBeNull()
  })

  it('is cleared when the page unloads while the render still runs', async () => {
    const rendering = whileRendering(company, 'sales', () => new Promise<void>(() => undefined))
    expect(localStorage.getItem(RENDER_MARKER_KEY)).not.toBeNull()
    window.dispatchEvent(new Event('pagehide'))
    expect(localStorage.getItem(RENDER_MARKER_KEY)).toBeNull()
    void rendering
  })

  it('of a later render survives the end of an earlier one', async () => {
    let finishFirst!: () => void
    const first = whileRendering(company, 'sales', () => new Promise<void>((resolve) => (finishFirst = resolve)))
    let finishSecond!: () => void
    const second = whileRendering(other, 'sales', () => new Promise<void>((resolve) => (finishSecond = resolve)))
    finishFirst()
    await first
    expect(JSON.parse(localStorage.getItem(RENDER_MARKER_KEY)!).templateId).toBe(other._id)
    finishSecond()
    await second
    expect(localStorage.getItem(RENDER_MARKER_KEY)).toBeNull()
  })
})

describe('start-up after a reload', () => {
  const marker = (fields: object) => JSON.stringify({ templateId: COMPANY_ID, name: '门店小票', kind: 'sales', ...fields })

  it.each([
    {
      case: 'the frozen template was the kind’s choice: the kind goes back to its built-in',
      stored: marker({}),
      chosen: { sales: company, receipt: other },
      kept: ['receipt'],
      text: '打印模板“门店小票”渲染时页面停止响应，页面已重新加载。销售单已改用内置模板打印，请检查该模板后重新选择。',
    },
    {
      case: 'another template is the kind’s choice: it stays',
      stored: marker({}),
      chosen: { sales: other },
      kept: ['sales'],
      text: '打印模板“门店小票”渲染时页面停止响应，页面已重新加载。',
    },
    {
      case: 'the same template chosen for another kind stays there',
      stored: marker({ kind: 'sales-refund' }),
      chosen: { sales: company },
      kept: ['sales'],
      text: '打印模板“门店小票”渲染时页面停止响应，页面已重新加载。',
    },
    { case: 'no marker: nothing changes', stored: null, chosen: { sales: company }, kept: ['sales'], text: null },
    { case: 'a damaged marker is dropped quietly', stored: '{"kind":', chosen: { sales: company }, kept: ['sales'], text: null },
  ])('$case', ({ stored, chosen, kept, text }) => {
    if (stored !== null) localStorage.setItem(RENDER_MARKER_KEY, stored)
    const store = { useTemplates: { ...chosen } as Record<string, PrintTpl> }
    const notify = vi.fn()
    dropInterruptedTemplate(store, notify)
    expect(Object.keys(store.useTemplates)).toEqual(kept)
    expect(notify.mock.calls).toEqual(text === null ? [] : [[text]])
    expect(localStorage.getItem(RENDER_MARKER_KEY)).toBeNull()
  })
})
