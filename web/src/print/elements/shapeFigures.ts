/**
 * The shapes the print library has no type for, drawn as pictures that
 * stretch over their element, with the element's border and fill options.
 * Option values come from template JSON: only numbers and colours reach
 * the markup.
 */
export const SHAPE_TYPES = ['circle', 'triangle', 'rhombus', 'polygon', 'star', 'arc'] as const
export type ShapeType = (typeof SHAPE_TYPES)[number]

export interface ShapeOptions {
  borderWidth?: unknown
  borderStyle?: unknown
  borderColor?: unknown
  backgroundColor?: unknown
  polygonSides?: unknown
}

export const DEFAULT_SIDES = 5
const MIN_SIDES = 3
const MAX_SIDES = 12
const DEFAULT_BORDER_PT = 0.75
const PX_PER_PT = 4 / 3

/** A colour as CSS writes it (#rgb to #rrggbbaa, rgb()/rgba(), a name), else nothing. */
export function safeColor(value: unknown): string | undefined {
  if (typeof value !== 'string') return undefined
  const text = value.trim()
  return /^(#[0-9a-f]{3,8}|rgba?\([\d.,\s%]+\)|[a-z]+)$/i.test(text) ? text : undefined
}

export function polygonSides(value: unknown): number {
  const sides = Math.round(Number(value))
  return Number.isFinite(sides) && sides >= MIN_SIDES ? Math.min(sides, MAX_SIDES) : DEFAULT_SIDES
}

/** Corners of a regular figure in a 100 × 100 box, top corner first; `inner` makes a star. */
export function regularPoints(corners: number, inner?: number): string {
  const count = inner ? corners * 2 : corners
  return Array.from({ length: count }, (_, i) => {
    const radius = inner && i % 2 ? inner : 48
    const angle = -Math.PI / 2 + (i * 2 * Math.PI) / count
    return `${(50 + radius * Math.cos(angle)).toFixed(1)},${(50 + radius * Math.sin(angle)).toFixed(1)}`
  }).join(' ')
}

const FIGURES: Record<ShapeType, (sides: number) => string> = {
  circle: () => '<circle cx="50" cy="50" r="48"',
  triangle: () => '<polygon points="50,2 98,98 2,98"',
  rhombus: () => '<polygon points="50,2 98,50 50,98 2,50"',
  polygon: (sides) => `<polygon points="${regularPoints(sides)}"`,
  star: () => `<polygon points="${regularPoints(5, 20)}"`,
  arc: () => '<path d="M2,70 A48,48 0 0 1 98,70"',
}

function dashes(style: unknown, width: number): string {
  if (style === 'dashed') return ` stroke-dasharray="${width * 3} ${width * 2}"`
  if (style === 'dotted') return ` stroke-dasharray="${width} ${width}"`
  return ''
}

export function shapeSvg(type: ShapeType, options: ShapeOptions): string {
  const points = Number(options.borderWidth)
  const width = +((Number.isFinite(points) && points >= 0 ? points : DEFAULT_BORDER_PT) * PX_PER_PT).toFixed(2)
  const fill = type === 'arc' ? 'none' : (safeColor(options.backgroundColor) ?? 'none')
  const stroke = safeColor(options.borderColor) ?? '#000'
  const aspect = type === 'circle' ? 'xMidYMid meet' : 'none'
  const figure = FIGURES[type](polygonSides(options.polygonSides))
  return (
    `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100" preserveAspectRatio="${aspect}" ` +
    'width="100%" height="100%" style="display:block;overflow:visible">' +
    `${figure} fill="${fill}" stroke="${stroke}" stroke-width="${width}"${dashes(options.borderStyle, width)} ` +
    'vector-effect="non-scaling-stroke"/></svg>'
  )
}
