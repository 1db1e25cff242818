import { h, ref, type Component } from 'vue'
import { Message, Modal } from '@arco-design/web-vue'

/** Rename and move change nothing on the cloud: the wait and the message say so. */
export const PRETEND_SAVE_DELAY_MS = 300

const wait = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms))

interface FormContent {
  validate: () => Promise<boolean>
}

interface FormModalOptions {
  title: string
  width: string
  maxWidth: number
  content: Component
  props: Record<string, unknown>
  successText: string
}

/** A dialog around one form that stays open while the form is invalid. */
export function openFileFormModal(options: FormModalOptions) {
  const form = ref<FormContent>()
  Modal.open({
    title: options.title,
    width: options.width,
    modalStyle: { maxWidth: `${options.maxWidth}px` },
    content: () => h(options.content, { ...options.props, ref: form }),
    onBeforeOk: async () => {
      if (!(await form.value?.validate())) return false
      await wait(PRETEND_SAVE_DELAY_MS)
      Message.success(options.successText)
      return true
    },
  })
}
