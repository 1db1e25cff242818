import type { AnyRecord, Rows, SaveQuery } from '@/api/types'

/** The actions of a sorted name list (brands, units). */
export interface NamedListApi {
  list: (query: { keyword: string; state: string }) => Promise<{ data?: Rows | null }>
  get: (id: string) => Promise<{ data?: AnyRecord | null }>
  save: (query: SaveQuery) => Promise<unknown>
  remove: (id: string) => Promise<unknown>
  reorder: (ids: string[]) => Promise<unknown>
}
