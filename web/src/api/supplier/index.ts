import { PC_ORIGIN, V2, send } from '../send'
import type { PartyListQuery } from '../store'
import type { AnyRecord, IdQuery, Rows } from '../types'

const AREA = 'supplierv2/index/'

export const supplierApi = {
  listSupplier: (query: PartyListQuery) => send<Rows>(AREA + 'listSupplier', { ...query, ...PC_ORIGIN }),
  getSupplier: (query: IdQuery) => send<AnyRecord>(AREA + 'getSupplier', query),
  saveSupplier: (query: { supplierId?: string; data: AnyRecord }) => send<string>(AREA + 'saveSupplier', { ...query, ...V2 }),
  deleteSupplier: (query: { supplierId: string }) => send(AREA + 'deleteSupplier', query),
}
