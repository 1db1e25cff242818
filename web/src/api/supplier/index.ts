import { PC_ORIGIN, V2, send } from '../send'
import type { PartyListQuery } from '../store'
import type { Supplier } from '../store/types'
import type { IdQuery, Rows } from '../types'

const AREA = 'supplierv2/index/'

export const supplierApi = {
  listSupplier: (query: PartyListQuery) => send<Rows<Supplier>>(AREA + 'listSupplier', { ...query, ...PC_ORIGIN }),
  getSupplier: (query: IdQuery) => send<Supplier>(AREA + 'getSupplier', query),
  saveSupplier: (query: { supplierId?: string; data: Partial<Supplier> }) =>
    send<string>(AREA + 'saveSupplier', { ...query, ...V2 }),
  deleteSupplier: (query: { supplierId: string }) => send<void>(AREA + 'deleteSupplier', query),
}
