import { invoke, isDesktopShell, UNSUPPORTED, currentLabel } from './ipc'

function onCurrentWindow(command: string): Promise<void> {
  if (!isDesktopShell()) return Promise.reject(new Error(UNSUPPORTED))
  return invoke(`plugin:window|${command}`, { label: currentLabel() })
}

export function toggleMaximize() {
  return onCurrentWindow('toggle_maximize')
}

export function minimizeWindow() {
  return onCurrentWindow('minimize')
}

export function closeWindow() {
  return onCurrentWindow('close')
}

/** Opens a page in the web window; when one is still open nothing happens. */
export async function openWebWindow(url: string, options: Record<string, unknown> = {}) {
  try {
    await invoke('plugin:webview|create_webview_window', {
      options: { label: 'webWin', url, center: true, width: 800, height: 600, ...options },
    })
  } catch {
    // An open web window or a plain browser: nothing to do.
  }
}

/** Hands a URL or file to the system's handler. */
export async function openExternal(path: string) {
  try {
    await invoke('plugin:shell|open', { path })
  } catch {
    // Nothing sensible to tell the user.
  }
}

export const openUrl = openExternal
