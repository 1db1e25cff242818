import { Message, Modal } from '@arco-design/web-vue'
import type { Answer } from '@/api/types'

/** A list's "作废": confirmed, then page 1 reloads. */
export function voidFromList(send: () => Answer<unknown>, reload: () => unknown): void {
  Modal.confirm({
    title: '提示',
    content: '确定作废该单据吗?',
    onBeforeOk: async () => {
      try {
        await send()
      } catch {
        return false
      }
      Message.success('单据已作废')
      void reload()
      return true
    },
  })
}
