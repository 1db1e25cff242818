import { h, reactive } from 'vue'
import { Message, Notification } from '@arco-design/web-vue'
import { invoke, isDesktopShell, registerCallback, unregisterCallback } from './ipc'
import UpdateNotice from './UpdateNotice.vue'

export interface UpdateInfo {
  rid: number
  currentVersion: string
  version: string
  date?: string
  body?: string
  rawJson?: unknown
}

type DownloadEvent =
  | { event: 'Started'; data: { contentLength?: number } }
  | { event: 'Progress'; data: { chunkLength: number } }
  | { event: 'Finished'; data?: unknown }

/** Download progress as a fraction of 1, two decimals; 0 while the size is unknown. */
export function createProgress() {
  let total = 0
  let downloaded = 0
  return {
    onEvent(e: DownloadEvent): number {
      if (e.event === 'Started') total = e.data.contentLength ?? 0
      else if (e.event === 'Progress') downloaded += e.data.chunkLength
      return total > 0 ? Math.round((downloaded / total) * 100) / 100 : 0
    },
  }
}

export async function installUpdate(update: UpdateInfo, onProgress: (progress: number) => void) {
  const progress = createProgress()
  const channel = registerCallback((e: DownloadEvent) => onProgress(progress.onEvent(e)))
  try {
    await invoke('plugin:updater|download_and_install', { onEvent: channel, rid: update.rid })
  } finally {
    unregisterCallback(channel)
  }
}

function restartSoon() {
  setTimeout(() => invoke('plugin:process|restart').catch(() => undefined), 2500)
}

function showUpdateNotification(update: UpdateInfo) {
  const id = String(Date.now())
  const state = reactive({ updating: false, progress: 0 })

  async function confirm() {
    // A second click before the button shows disabled must not download again.
    if (state.updating) return
    state.updating = true
    try {
      await installUpdate(update, (p) => (state.progress = p))
    } catch {
      Message.error('更新应用失败')
      return
    }
    // Cancelled meanwhile: the package is in place, the restart is left to the user.
    if (!state.updating) return
    Notification.remove(id)
    Notification.success({ title: '更新完成', content: '正在安装并重启应用...', duration: 2000 })
    restartSoon()
  }

  function cancel() {
    Notification.remove(id)
    state.updating = false
  }

  Notification.info({
    id,
    title: `应用更新通知(版本号：${update.version})`,
    duration: 0,
    closable: true,
    onClose: () => (state.updating = false),
    style: { width: '420px' },
    content: () => h(UpdateNotice, { updating: state.updating, progress: state.progress, onCancel: cancel, onConfirm: confirm }),
  })
}

/** Looks for a new release; silent when there is none or anything fails. */
export async function checkAppUpdate() {
  if (!isDesktopShell()) return
  try {
    const update = await invoke<UpdateInfo | null>('plugin:updater|check', {})
    if (update) showUpdateNotification(update)
  } catch {
    // The check is best effort.
  }
}
