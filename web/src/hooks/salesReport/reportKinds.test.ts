import { describe, expect, it } from 'vitest'
import { shownTabs, targetSubtitle, targetType } from './reportKinds'

describe('overview tabs', () => {
  it.each([
    ['every code', () => true, ['store', 'goods', 'category', 'brand', 'member']],
    ['customers only', (code: string) => code === 'sales-store-report', ['store']],
    ['members and brands', (code: string) => ['sales-member-report', 'sales-brand-report'].includes(code), ['brand', 'member']],
    ['none', () => false, []],
  ])('%s', (_, holds, types) => {
    expect(shownTabs(holds).map((tab) => tab.type)).toEqual(types)
  })
})

describe('target reports', () => {
  it.each([
    ['goods', 'category', 'category'],
    ['goods', 'brand', 'brand'],
    ['goods', undefined, 'goods'],
    ['goods', 'member', 'goods'],
    ['store', 'goods', 'store'],
    ['member', 'category', 'member'],
  ] as const)('the %s report asked with type %s asks for %s', (screen, query, type) => {
    expect(targetType(screen, query)).toBe(type)
  })

  it.each([
    ['goods', 'goods', '苹果', '苹果1', '商品:苹果'],
    ['goods', 'category', '', '水果', '类别:水果'],
    ['goods', 'brand', '牌', undefined, '品牌:牌'],
    ['store', 'store', '甲(旧名)', '甲', ' 客户:甲'],
    ['store', 'store', '甲', undefined, ' 客户:甲'],
    ['member', 'member', '张三', '', ' 成员:张三'],
    ['member', 'member', '', undefined, ' 成员:'],
  ] as const)('%s report of kind %s, title %s, summary %s: "%s"', (screen, type, title, name, subtitle) => {
    expect(targetSubtitle(screen, type, title, name)).toBe(subtitle)
  })
})
