// The SVG sprite: one hidden element holding a symbol "icon-<name>" for every
// file under assets/sprite, so that icons can be drawn by reference.
const files = import.meta.glob<string>('../assets/sprite/*.svg', { query: '?raw', import: 'default', eager: true })

const SPRITE_ID = '__svg__icons__dom__'

function iconName(file: string): string {
  return file.slice(file.lastIndexOf('/') + 1, -'.svg'.length)
}

/** Turns an SVG document into a symbol with the same attributes (but its namespace) and content. */
export function toSymbol(name: string, svg: string): string {
  const match = /<svg\b([^>]*)>([\s\S]*)<\/svg>/.exec(svg)
  if (!match) return ''
  const attributes = match[1].replace(/\s+xmlns="[^"]*"/, '')
  return `<symbol id="icon-${name}"${attributes}>${match[2]}</symbol>`
}

export function spriteMarkup(sources: Record<string, string> = files): string {
  const symbols = Object.entries(sources).map(([file, svg]) => toSymbol(iconName(file), svg))
  return `<svg id="${SPRITE_ID}" xmlns="http://www.w3.org/2000/svg" aria-hidden="true" style="position:absolute;width:0;height:0">${symbols.join('')}</svg>`
}

function insert(): void {
  if (document.getElementById(SPRITE_ID)) return
  document.body.insertAdjacentHTML('afterbegin', spriteMarkup())
}

export function insertSvgSprite(): void {
  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', insert, { once: true })
  else insert()
}
