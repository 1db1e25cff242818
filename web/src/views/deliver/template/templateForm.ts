/** The express template form. */
import type { AnyRecord } from '@/api/types'

export interface TemplateForm {
  name: string
  cp_code: string
  cp_name: string
  waybill_type: string | number
  waybill: { _id: string; name: string }
  sender_id: string
  printer_id: string
  printer_name: string
  printer_deviceId: string
  remark: string
  state: number
}

export const emptyTemplate = (): TemplateForm => ({
  name: '',
  cp_code: '',
  cp_name: '',
  waybill_type: 1,
  waybill: { _id: '', name: '' },
  sender_id: '',
  printer_id: '',
  printer_name: '',
  printer_deviceId: '',
  remark: '',
  state: 1,
})

/** Choosing a carrier starts its waybill template over. */
export function chooseCarrier(form: TemplateForm, carrier: { code: string; name: string }): void {
  Object.assign(form, { cp_code: carrier.code, cp_name: carrier.name, waybill_type: 1, waybill: { _id: '', name: '' } })
}

/** Choosing a waybill template names the template after it, replacing a typed name. */
export function chooseWaybill(form: TemplateForm, waybill: AnyRecord | undefined): void {
  if (!waybill) return
  Object.assign(form, { waybill_type: waybill._id, name: waybill.name, waybill: { _id: waybill._id, name: waybill.name } })
}

/** An edited row as the form holds it, without its id. */
export function formOf(row: AnyRecord): TemplateForm {
  const form = emptyTemplate()
  for (const key of Object.keys(form) as (keyof TemplateForm)[])
    if (row[key] !== undefined) Object.assign(form, { [key]: row[key] })
  return form
}
