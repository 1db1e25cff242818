import { describe, expect, it } from 'vitest'
import type { StockOrders } from '@/api/stock/types'
import { partyLink, partyText } from './stockParty'

const doc = (fields: Partial<StockOrders>) =>
  ({ biz_name: '', biz_id: '', biz_type: 0, rel_extend: null, ...fields }) as StockOrders

describe('the party of a stock document', () => {
  it.each([
    { fields: { biz_name: '水厂', biz_id: 'p1', biz_type: 2 }, text: '水厂', link: '/supplier/detail/p1' },
    { fields: { biz_name: '张三超市', biz_id: 'c1', biz_type: 1 }, text: '张三超市', link: '/store/detail/c1' },
    { fields: { rel_extend: { type: 'member', name: '李四' } }, text: '[员工]-李四', link: '' },
    { fields: { rel_extend: { type: 'warehouse', name: '调拨' } }, text: '[系统]-调拨', link: '' },
    { fields: { rel_extend: { type: 'store' } }, text: '', link: '' },
    { fields: { biz_id: 'x', biz_type: 3, biz_name: '王五' }, text: '王五', link: '' },
  ])('$text', ({ fields, text, link }) => {
    expect(partyText(doc(fields))).toBe(text)
    expect(partyLink(doc(fields))).toBe(link)
  })
})
