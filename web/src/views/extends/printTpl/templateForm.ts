import { templates, type BuiltinEntry } from '@/print/templates'
import { isCloudTemplateId, type PrintTpl, type TemplateField, type TemplateOptions } from '@/print/templateTypes'

/** The document kinds a template may serve, as the save dialog offers them. */
export const KIND_CHOICES = [
  { label: '销售单', value: 'sales' },
  { label: '销退单', value: 'sales-refund' },
  { label: '进货单', value: 'purchase' },
  { label: '退货单', value: 'purchase-refund' },
  { label: '收款单', value: 'receipt' },
  { label: '付款单', value: 'payment' },
] as const

export const FIELD_INPUT_TYPES = [
  { label: '文本', value: 'text' },
  { label: '文本域', value: 'textarea' },
] as const

/** What the save dialog edits of a template. */
export interface TemplateForm {
  name: string
  state: number
  orders_type: string[]
  remark: string
  options: { views: TemplateField[]; data: Record<string, unknown> }
}

export function emptyTemplateForm(): TemplateForm {
  return { name: '', state: 1, orders_type: [], remark: '', options: { views: [], data: {} } }
}

/** The dialog's form filled from a template; the option list is a copy the dialog may change freely. */
export function templateFormOf(data: Partial<PrintTpl>): TemplateForm {
  const form = emptyTemplateForm()
  return {
    name: data.name ?? form.name,
    state: data.state ?? form.state,
    orders_type: [...(data.orders_type ?? [])],
    remark: data.remark ?? form.remark,
    options: {
      views: (data.options?.views ?? []).map((field) => ({ ...field })),
      data: { ...(data.options?.data ?? {}) },
    },
  }
}

export function newTemplateField(): TemplateField {
  return { label: '文本框', name: '', value: '', inputType: 'text' }
}

const FIELD_NAME = /^[A-Za-z][A-Za-z0-9_]*$/

/** Why an option field cannot be kept, or '' when it can. */
export function fieldError(field: Pick<TemplateField, 'label' | 'name'>): string {
  if (!field.label?.trim()) return '字段名不能为空'
  if (!field.name) return '字段标识不能为空'
  if (field.name.length < 3 || field.name.length > 15) return '长度3～15个字符'
  if (!FIELD_NAME.test(field.name)) return '标识由字母+数字+下划线组成'
  return ''
}

/**
 * The template to send: the designer's page merged with the dialog's values.
 * A built-in's short id is dropped, so saving one makes a company template.
 */
export function templateToSave(template: Partial<PrintTpl>, form: TemplateForm): { data: PrintTpl; id: string } {
  const id = isCloudTemplateId(template._id) ? template._id : ''
  const options: TemplateOptions = { ...template.options, views: form.options.views, data: form.options.data }
  const { _id: _dropped, ...rest } = template
  const data = {
    ...rest,
    ...form,
    name: form.name.trim(),
    options,
  } as PrintTpl
  return { data: id ? { ...data, _id: id } : data, id }
}

/** The new-template menu: each built-in by name and the kinds it serves. */
export function builtinMenu(entries: readonly BuiltinEntry[] = templates) {
  const kindName = (kind: string) => KIND_CHOICES.find((choice) => choice.value === kind)?.label ?? kind
  return entries.map((entry) => ({
    entry,
    label: entry.name + ' - ' + entry.orders_type.map(kindName).join(', '),
  }))
}
