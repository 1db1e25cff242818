import type { useTabsStore } from '@/stores/tabs'

export type CloseAction = 'current' | 'right' | 'other' | 'all'

export const CLOSE_ACTIONS: { key: CloseAction; label: string }[] = [
  { key: 'current', label: '关闭当前' },
  { key: 'right', label: '关闭右侧' },
  { key: 'other', label: '关闭其他' },
  { key: 'all', label: '关闭全部' },
]

export function runCloseAction(tabsStore: ReturnType<typeof useTabsStore>, action: CloseAction, path: string) {
  if (action === 'current') tabsStore.closeCurrent(path)
  else if (action === 'right') tabsStore.closeRight(path)
  else if (action === 'other') tabsStore.closeOther(path)
  else tabsStore.closeAll()
}
