import { BIZ_TYPES } from '@/api/enums/orders'
import { memberApi } from '@/api/organization/member'
import { storeApi, type PartyListQuery } from '@/api/store'
import { supplierApi } from '@/api/supplier'
import type { AnyRecord, Rows } from '@/api/types'

export type PartyCode = 'store' | 'supplier' | 'member'

interface PartyKind {
  placeholder: string
  list: (query: PartyListQuery) => Promise<{ data: Rows<AnyRecord> }>
  createPath: string
}

export const PARTY_KINDS: Record<PartyCode, PartyKind> = {
  store: { placeholder: '请选择客户', list: storeApi.listStore, createPath: '/store/index' },
  supplier: { placeholder: '请选择供应商', list: supplierApi.listSupplier, createPath: '/supplier/index' },
  member: { placeholder: '请选择成员', list: memberApi.list, createPath: '/system/user' },
}

/** The party kind of a `type` value (1 customer, 2 supplier, 3 member). */
export function partyCode(type: number | undefined): PartyCode | undefined {
  return BIZ_TYPES.find((t) => t.value === type)?.code as PartyCode | undefined
}
