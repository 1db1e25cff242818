import type { FileItem } from '../../fileTypes'
import { openFileFormModal } from '../fileFormModal'
import ModalContent from './ModalContent.vue'

export function openFileRenameModal(item: FileItem) {
  openFileFormModal({
    title: '重命名',
    width: '90%',
    maxWidth: 450,
    content: ModalContent,
    props: { item },
    successText: '模拟重命名成功',
  })
}
