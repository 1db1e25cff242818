/** A region as the parser's tables hold it: a code that extends its parent's. */
export interface Division {
  code: string
  name: string
  children?: Division[]
}

// One line a region, parents first: a letter for its depth, the digits its
// code adds to its parent's, a comma, its name.
const DEPTH_BASE = 'a'.charCodeAt(0)
const DIGITS = /^\d+$/
const KEYS = new Set(['code', 'name', 'children'])

function encodeLine(division: Division, depth: number, parentCode: string): string {
  const added = String(division.code).slice(parentCode.length)
  const readable =
    Object.keys(division).every((key) => KEYS.has(key)) &&
    typeof division.code === 'string' &&
    division.code.startsWith(parentCode) &&
    DIGITS.test(added) &&
    typeof division.name === 'string' &&
    !division.name.includes('\n') &&
    (division.children === undefined || division.children.length > 0) &&
    depth < 26
  if (!readable) throw new Error(`region ${division.code} ${division.name} cannot be written in the compact table`)
  return String.fromCharCode(DEPTH_BASE + depth) + added + ',' + division.name
}

/** The tables as compact text; refuses any region the text could not give back exactly. */
export function encodeDivisions(divisions: readonly Division[]): string {
  const lines: string[] = []
  const walk = (division: Division, depth: number, parentCode: string) => {
    lines.push(encodeLine(division, depth, parentCode))
    for (const child of division.children ?? []) walk(child, depth + 1, division.code)
  }
  for (const division of divisions) walk(division, 0, '')
  return lines.join('\n')
}

export function decodeDivisions(table: string): Division[] {
  const roots: Division[] = []
  const open: Division[] = []
  for (const line of table.split('\n')) {
    const depth = line.charCodeAt(0) - DEPTH_BASE
    const comma = line.indexOf(',')
    const parent = depth > 0 ? open[depth - 1] : undefined
    const division: Division = { code: (parent?.code ?? '') + line.slice(1, comma), name: line.slice(comma + 1) }
    if (parent) (parent.children ??= []).push(division)
    else roots.push(division)
    open[depth] = division
  }
  return roots
}
