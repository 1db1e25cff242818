/** Where the floating audio player sits, kept for the window's session. */
export const AUDIO_POSITION_KEY = 'AudioDialogXY'

export interface Position {
  top: number
  left: number
}

export interface Size {
  width: number
  height: number
}

/** Keeps the player wholly inside the window. */
export function clampPosition(position: Position, player: Size, windowSize: Size): Position {
  const clamp = (value: number, max: number) => Math.min(Math.max(value, 0), Math.max(max, 0))
  return {
    top: clamp(position.top, windowSize.height - player.height),
    left: clamp(position.left, windowSize.width - player.width),
  }
}

function savedPosition(): Position | undefined {
  try {
    const saved = JSON.parse(sessionStorage.getItem(AUDIO_POSITION_KEY) ?? 'null')
    if (typeof saved?.top === 'number' && typeof saved?.left === 'number') return { top: saved.top, left: saved.left }
  } catch {
    // A damaged entry falls back to the default place.
  }
  return undefined
}

/** The saved place, else 40 px from the top at the window's right edge; always inside the window. */
export function initialPosition(player: Size, windowSize: Size): Position {
  const start = savedPosition() ?? { top: 40, left: windowSize.width - player.width }
  return clampPosition(start, player, windowSize)
}

export function savePosition(position: Position) {
  sessionStorage.setItem(AUDIO_POSITION_KEY, JSON.stringify(position))
}
