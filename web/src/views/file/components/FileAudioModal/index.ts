import { createApp, h, ref } from 'vue'
import type { FileItem } from '../../fileTypes'
import ModalContent from './ModalContent.vue'

/** The player hides at once and leaves the page once its fade is over. */
export const AUDIO_REMOVE_DELAY_MS = 350

// One player at a time: the id of the file it plays.
let openFileId: string | undefined

export function isAudioPlayerOpen() {
  return openFileId !== undefined
}

/** Opens the floating player on its own container; ignored while one is open. */
export function openAudioPlayer(item: FileItem) {
  if (openFileId !== undefined) return
  openFileId = item.id
  const container = document.createElement('div')
  container.className = 'file-audio-container'
  document.body.appendChild(container)
  const visible = ref(true)
  const app = createApp({
    render: () => h(ModalContent, { item, visible: visible.value, onClose: close }),
  })
  function close() {
    visible.value = false
    setTimeout(() => {
      app.unmount()
      container.remove()
      openFileId = undefined
    }, AUDIO_REMOVE_DELAY_MS)
  }
  app.mount(container)
}
