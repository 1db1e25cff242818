/** One option a template offers at print time. */
export interface TemplateField {
  label: string
  name: string
  inputType: string
  placeholder?: string
  desc?: string
  value?: unknown
  options?: { name: string; label: string; disabled?: boolean }[]
  optionsDynamicRef?: string
}

export interface TemplateOptions {
  enable?: boolean
  views?: TemplateField[]
  data?: Record<string, unknown>
}

/** A print template: the print library's page JSON plus what it serves. */
export interface PrintTpl {
  _id?: string
  name: string
  type: string
  size_type: string
  orders_type: string[]
  state: number
  remark?: string
  options: TemplateOptions
  data: { panels: any[] }
  create_time?: number
}

/** A company template's id, as the cloud gives it; built-ins have short ids. */
export const isCloudTemplateId = (id: string | undefined): id is string => /^[0-9a-f]{24}$/i.test(id ?? '')
