import { invoke, registerCallback } from './ipc'
import { buildPrintPage } from './printPage'

const PRINT_WINDOW = 'printWindow'

async function closeOpenPrintWindow() {
  const labels = await invoke<string[]>('plugin:window|get_all_windows')
  if (labels.includes(PRINT_WINDOW)) await invoke('plugin:window|close', { label: PRINT_WINDOW })
}

/** Prints an HTML fragment in its own window; a new print replaces the last one. */
export async function printHtml2(html: string) {
  try {
    await closeOpenPrintWindow()
    const url = URL.createObjectURL(new Blob([buildPrintPage(html)], { type: 'text/html' }))
    await invoke('plugin:webview|create_webview_window', {
      options: {
        label: PRINT_WINDOW,
        url,
        title: '打印窗口',
        width: 800,
        height: 600,
        visible: true,
        decorations: true,
        alwaysOnTop: true,
      },
    })
    let eventId = 0
    const handler = registerCallback(() => {
      URL.revokeObjectURL(url)
      invoke('plugin:event|unlisten', { event: 'window:focus', eventId }).catch(() => undefined)
      invoke('plugin:window|close', { label: PRINT_WINDOW }).catch(() => undefined)
    }, true)
    eventId = await invoke<number>('plugin:event|listen', {
      event: 'window:focus',
      target: { kind: 'WebviewWindow', label: PRINT_WINDOW },
      handler,
    })
  } catch {
    // Printing is best effort: the user can print again.
  }
}
