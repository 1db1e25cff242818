import type { BizInfo } from '@/api/store/types'

export interface DeliverForm {
  deliverType: number
  deliverDate: number
  bizInfo: BizInfo
}

export interface DeliverModalOptions {
  title?: string
  data?: Partial<DeliverForm>
  /** Receives a copy of the form; the dialog stays open when it fails. */
  success?: (form: DeliverForm) => unknown
}
