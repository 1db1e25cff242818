/**
 * A company template's script can freeze the page, and only the user can
 * then reload it (the desktop shell asks). A marker in local storage, set
 * while such a template renders, tells the reloaded client which template
 * it was, so that its kind goes back to the built-in layout.
 */
import { Message } from '@arco-design/web-vue'
import { ordersTypeMap } from './ordersTypes'
import { templates as builtins } from './templates'
import type { PrintTpl } from './templateTypes'

export const RENDER_MARKER_KEY = 'printRendering'

interface RenderMarker {
  templateId: string
  name: string
  kind: string
}

/** The part of the printer store that keeps each kind's chosen template. */
interface ChosenTemplates {
  useTemplates: Record<string, PrintTpl>
}

const isBuiltin = (id: string) => builtins.some((entry) => entry._id === id)

/**
 * Runs `render` with the marker set for a company template, and clears it
 * however the request ends, or when the page unloads on its own: a page that
 * still unloads was not frozen (a frozen one is ended from outside).
 */
export async function whileRendering<T>(template: PrintTpl, kind: string, render: () => Promise<T>): Promise<T> {
  const id = template._id
  if (!id || isBuiltin(id)) return render()
  const marker = JSON.stringify({ templateId: id, name: template.name, kind } satisfies RenderMarker)
  // A later render may have put its own marker in place.
  const clear = () => localStorage.getItem(RENDER_MARKER_KEY) === marker && localStorage.removeItem(RENDER_MARKER_KEY)
  localStorage.setItem(RENDER_MARKER_KEY, marker)
  window.addEventListener('pagehide', clear)
  try {
    return await render()
  } finally {
    window.removeEventListener('pagehide', clear)
    clear()
  }
}

function takeMarker(): RenderMarker | null {
  const text = localStorage.getItem(RENDER_MARKER_KEY)
  if (text === null) return null
  localStorage.removeItem(RENDER_MARKER_KEY)
  try {
    const marker = JSON.parse(text)
    return typeof marker?.templateId === 'string' && typeof marker?.kind === 'string' ? marker : null
  } catch {
    return null
  }
}

/**
 * At start-up: a marker left behind means the page was reloaded while that
 * template rendered. Its kind prints on the built-in layout until the user
 * picks a template again.
 */
export function dropInterruptedTemplate(
  store: ChosenTemplates,
  notify: (text: string) => void = (content) => Message.warning({ content, duration: 10000, closable: true }),
) {
  const marker = takeMarker()
  if (!marker) return
  const kindName = ordersTypeMap[marker.kind as keyof typeof ordersTypeMap] ?? '单据'
  let text = `打印模板“${marker.name ?? ''}”渲染时页面停止响应，页面已重新加载。`
  if (store.useTemplates[marker.kind]?._id === marker.templateId) {
    const { [marker.kind]: _dropped, ...kept } = store.useTemplates
    store.useTemplates = kept
    text += `${kindName}已改用内置模板打印，请检查该模板后重新选择。`
  }
  notify(text)
}
