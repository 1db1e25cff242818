import { ref } from 'vue'

export interface SetDialogShow {
  ids?: string[]
  success?: (ids: string[]) => Promise<unknown> | unknown
}

/** The assignment dialogs: preset the ticks, hand them to the caller's callback, close on success. */
export function useSetDialog(loadCache: () => Promise<unknown>, saved: (ids: string[]) => void) {
  const visible = ref(false)
  const ticked = ref<string[]>([])
  let success: SetDialogShow['success']

  function show({ ids = [], success: callback }: SetDialogShow) {
    ticked.value = [...ids]
    success = callback
    visible.value = true
    void loadCache()
  }

  function close() {
    visible.value = false
  }

  async function onBeforeOk(): Promise<boolean> {
    try {
      await success?.([...ticked.value])
    } catch {
      return false
    }
    saved([...ticked.value])
    return true
  }

  return { visible, ticked, show, close, onBeforeOk }
}
