import type { Rows } from '@/api/types'

/** The actions of a sorted name list (brands, units); its dialog saves. */
export interface NamedListApi {
  list: (query: { keyword: string; state: string }) => Promise<{ data?: Rows | null }>
  remove: (id: string) => Promise<unknown>
  reorder: (ids: string[]) => Promise<unknown>
}
