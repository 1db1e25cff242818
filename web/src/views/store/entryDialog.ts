import { reactive, ref, type Ref } from 'vue'
import { Message, type FormInstance } from '@arco-design/web-vue'
import type { AnyRecord } from '@/api/types'

export interface EntryForm {
  name: string
  pid: string
  sort: number
  state: number
  remark: string
}

export interface EntryDialogOptions {
  /** Reads the record when `edit` is given none. */
  load: (id: string) => Promise<{ data?: AnyRecord | null }>
  save: (id: string, form: EntryForm) => Promise<unknown>
  saved: () => void
}

const emptyEntry = (): EntryForm => ({ name: '', pid: '', sort: 0, state: 1, remark: '' })

/** The group and tag dialogs: add under a parent, edit a copy, save and report; a failed save keeps the dialog open. */
export function useEntryDialog(formRef: Ref<FormInstance | undefined>, { load, save, saved }: EntryDialogOptions) {
  const visible = ref(false)
  const recordId = ref('')
  const form = reactive(emptyEntry())

  function open(id: string, values: Partial<EntryForm>) {
    formRef.value?.resetFields()
    Object.assign(form, emptyEntry(), values)
    recordId.value = id
    visible.value = true
  }

  function add(pid = '') {
    open('', { pid })
  }

  async function edit(id: string, record?: AnyRecord) {
    const source = record ?? (await load(id)).data ?? {}
    const { name = '', pid = '', sort = 0, state = 1, remark = '' } = source
    open(id, { name, pid, sort, state, remark })
  }

  async function onBeforeOk(): Promise<boolean> {
    if (await formRef.value?.validate()) return false
    try {
      await save(recordId.value, { ...form, name: form.name.trim() })
      Message.success('保存成功')
      saved()
      return true
    } catch {
      return false
    }
  }

  return { visible, recordId, form, add, edit, onBeforeOk }
}
