import { reactive, ref, type Ref } from 'vue'
import { Message, type FormInstance } from '@arco-design/web-vue'
import type { Customer, Supplier } from '@/api/store/types'
import { editCopy } from './partyForm'

type Party = Customer | Supplier

export interface PartyDialogOptions<T extends Party> {
  empty: () => T
  load: (id: string) => Promise<{ data?: T | null }>
  save: (id: string, form: T) => Promise<unknown>
  saved: () => void
}

export const NAME_RULES = (required: string) => [
  { required: true, message: required },
  { maxLength: 50, message: '姓名不超过50个字符' },
]

/** The customer and supplier dialogs: add, edit a copy, save; a failed save keeps the dialog open. */
export function usePartyDialog<T extends Party>(
  formRef: Ref<FormInstance | undefined>,
  { empty, load, save, saved }: PartyDialogOptions<T>,
) {
  const visible = ref(false)
  const recordId = ref('')
  const form = reactive(empty()) as T

  function open(id: string, values: Partial<T>) {
    formRef.value?.resetFields()
    Object.assign(form, empty(), values)
    recordId.value = id
    visible.value = true
  }

  function add() {
    open('', {})
  }

  async function edit(id: string, record?: T) {
    const source = record ?? (await load(id)).data
    if (source) open(id, editCopy(source) as Partial<T>)
  }

  async function onBeforeOk(): Promise<boolean> {
    if (await formRef.value?.validate()) return false
    try {
      await save(recordId.value, { ...form, name: form.name.trim(), remark: form.remark.trim(), img: form.imgs[0] ?? '' })
      Message.success('保存成功')
      saved()
      return true
    } catch {
      return false
    }
  }

  return { visible, recordId, form, add, edit, onBeforeOk }
}
