import { reactive, ref, type Ref } from 'vue'
import { Message, type FormInstance } from '@arco-design/web-vue'

/**
 * The create/edit dialog of one record: `open` fills the form over its empty
 * values, OK validates and saves, and only a successful save closes it.
 */
export function useRecordModal<F extends object>(
  formRef: Ref<FormInstance | undefined>,
  empty: () => F,
  save: (form: F, id: string) => Promise<unknown>,
  onSaved: () => void,
) {
  const visible = ref(false)
  const recordId = ref('')
  const form = reactive(empty()) as F

  function open(id: string, values: Partial<F>) {
    formRef.value?.resetFields()
    Object.assign(form, empty(), values)
    recordId.value = id
    visible.value = true
  }

  async function onBeforeOk(): Promise<boolean> {
    if (await formRef.value?.validate()) return false
    try {
      await save(form, recordId.value)
    } catch {
      // The request layer has shown why; the dialog keeps what was typed.
      return false
    }
    Message.success('保存成功')
    onSaved()
    return true
  }

  return { visible, recordId, form, open, onBeforeOk }
}
