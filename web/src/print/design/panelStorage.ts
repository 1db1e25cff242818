/**
 * Where the designer's tool panels were left, kept in the page's local
 * storage for the design frame. The frame runs template scripts, so what
 * it asks to store is checked: known panels, finite numbers, true/false.
 */
import type { PanelState } from './floatingPanels'

export const PANEL_NAMES = ['elementTypes', 'settings'] as const

const posKey = (name: string) => 'hiprint_panel_pos_' + name
const collapsedKey = (name: string) => 'hiprint_panel_collapsed_' + name

function panelName(value: unknown): string {
  if (typeof value !== 'string' || !(PANEL_NAMES as readonly string[]).includes(value)) throw new Error('unknown panel')
  return value
}

function readPos(name: string): PanelState['pos'] {
  try {
    const pos = JSON.parse(localStorage.getItem(posKey(name)) ?? 'null')
    return Number.isFinite(pos?.left) && Number.isFinite(pos?.top) ? { left: pos.left, top: pos.top } : undefined
  } catch {
    return undefined
  }
}

export function readPanelState(name: unknown): PanelState {
  const panel = panelName(name)
  return { pos: readPos(panel), collapsed: localStorage.getItem(collapsedKey(panel)) === 'true' }
}

export function storePanelState(payload: unknown) {
  const { name, pos, collapsed } = (payload ?? {}) as Record<string, any>
  const panel = panelName(name)
  if (pos !== undefined) {
    if (!Number.isFinite(pos?.left) || !Number.isFinite(pos?.top)) throw new Error('bad position')
    localStorage.setItem(posKey(panel), JSON.stringify({ left: pos.left, top: pos.top }))
  }
  if (collapsed !== undefined) {
    if (typeof collapsed !== 'boolean') throw new Error('bad flag')
    localStorage.setItem(collapsedKey(panel), String(collapsed))
  }
}
