import type { FileItem } from '../../fileTypes'
import { openFileFormModal } from '../fileFormModal'
import ModalContent from './ModalContent.vue'

export function openFileMoveModal(item: FileItem) {
  openFileFormModal({
    title: '移动到',
    width: '90%',
    maxWidth: 500,
    content: ModalContent,
    props: { item },
    successText: '模拟移动成功',
  })
}
