/** The party a stock document moved goods for: as text, and the page that shows it. */
import { BIZ_TYPES } from '@/api/enums/orders'
import type { StockOrders } from '@/api/stock/types'

type PartyFields = Pick<StockOrders, 'biz_name' | 'biz_id' | 'biz_type' | 'rel_extend'>

/** The party's name; else the cloud's record of it, as "[kind]-name"; else nothing. */
export function partyText(doc: PartyFields): string {
  if (doc.biz_name) return doc.biz_name
  const extend = doc.rel_extend
  if (!extend?.name) return ''
  const kind = BIZ_TYPES.find((type) => type.code === extend.type)?.name ?? '系统'
  return `[${kind}]-${extend.name}`
}

const PARTY_PAGES: Record<number, string> = { 1: '/store/detail/', 2: '/supplier/detail/' }

/** The customer's or supplier's page; "" for other parties. */
export function partyLink(doc: PartyFields): string {
  const page = PARTY_PAGES[Number(doc.biz_type)]
  return page && doc.biz_id ? page + doc.biz_id : ''
}
