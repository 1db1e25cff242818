import type { AnyRecord } from '@/api/types'

/** The current form as it would be saved, and a short label for the list. */
export interface ParkedForm {
  data: AnyRecord
  remark?: string
}

export interface ReloadPayload {
  data: AnyRecord
  pendingId: string
}
