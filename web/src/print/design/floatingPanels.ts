/**
 * The designer's two tool panels float over the page: they are dragged by
 * their header and collapsed by their button; both are remembered by the
 * parent (the frame has no storage of its own).
 */
export interface PanelPosition {
  left: number
  top: number
}

export interface PanelState {
  pos?: PanelPosition
  collapsed?: boolean
}

export type PanelAsk = (ask: 'panelState' | 'setPanelState', payload: unknown) => Promise<any>

const NOT_A_HANDLE = 'button, input, select, textarea, a'
const FRONT = '2000'

function applyCollapsed(panel: HTMLElement, collapsed: boolean) {
  panel.classList.toggle('collapsed', collapsed)
  const button = panel.querySelector<HTMLElement>('.pv-panel__toggle')
  if (button) button.textContent = collapsed ? '+' : '−'
}

function makeDraggable(panel: HTMLElement, panels: HTMLElement[], save: (pos: PanelPosition) => void) {
  const header = panel.querySelector<HTMLElement>('.pv-panel__header')!
  header.addEventListener('pointerdown', (down) => {
    if ((down.target as HTMLElement).closest(NOT_A_HANDLE)) return
    panels.forEach((other) => (other.style.zIndex = ''))
    panel.style.zIndex = FRONT
    const start = { x: down.clientX - panel.offsetLeft, y: down.clientY - panel.offsetTop }
    const move = (event: PointerEvent) => {
      panel.style.right = 'auto'
      panel.style.left = event.clientX - start.x + 'px'
      panel.style.top = event.clientY - start.y + 'px'
    }
    const up = () => {
      window.removeEventListener('pointermove', move)
      window.removeEventListener('pointerup', up)
      save({ left: panel.offsetLeft, top: panel.offsetTop })
    }
    window.addEventListener('pointermove', move)
    window.addEventListener('pointerup', up)
    down.preventDefault()
  })
}

/** Places each panel (`data-panel` names it) as remembered and wires dragging and collapsing. */
export async function setUpPanels(root: HTMLElement, ask: PanelAsk) {
  const panels = [...root.querySelectorAll<HTMLElement>('.pv-panel[data-panel]')]
  for (const panel of panels) {
    const name = panel.dataset.panel!
    const state: PanelState = (await ask('panelState', name).catch(() => ({}))) ?? {}
    if (state.pos) Object.assign(panel.style, { left: state.pos.left + 'px', top: state.pos.top + 'px', right: 'auto' })
    applyCollapsed(panel, state.collapsed === true)
    makeDraggable(panel, panels, (pos) => void ask('setPanelState', { name, pos }).catch(() => undefined))
    panel.querySelector('.pv-panel__toggle')?.addEventListener('click', () => {
      const collapsed = !panel.classList.contains('collapsed')
      applyCollapsed(panel, collapsed)
      void ask('setPanelState', { name, collapsed }).catch(() => undefined)
    })
  }
}
