import { defineAsyncComponent, h } from 'vue'
import { Modal } from '@arco-design/web-vue'

// The player's code is fetched only when a video is opened.
const ModalContent = defineAsyncComponent(() => import('./ModalContent.vue'))

export function openFileVideoModal(src: string) {
  Modal.open({
    title: '视频播放',
    width: 'auto',
    footer: false,
    content: () => h(ModalContent, { src }),
  })
}
