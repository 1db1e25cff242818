/**
 * Template options the print library evaluates as script. Templates are
 * written by administrators; these checks stop mistakes, not attacks.
 */
export const SCRIPT_OPTIONS = new Set([
  'formatter',
  'styler',
  'footerFormatter',
  'rowStyler',
  'groupFormatter',
  'groupFooterFormatter',
  'groupFieldsFormatter',
  'gridColumnsFooterFormatter',
  'rowsColumnsMerge',
  'renderFormatter',
  'formatter2',
  'styler2',
  'stylerHeader',
  'tableSummaryFormatter',
])

/** The deadline check the frame inserts into template scripts. */
export const GUARD_NAME = '__pvDeadline'

/** Words that start code outside the template's own call, or touch the guard. */
export const REFUSED_WORDS = [
  'eval',
  'Function',
  'constructor',
  'setTimeout',
  'setInterval',
  'setImmediate',
  'requestAnimationFrame',
  'requestIdleCallback',
  'queueMicrotask',
  'import',
  'with',
  GUARD_NAME,
]

const WORD = new RegExp('(?<![\\w$])(' + REFUSED_WORDS.map((w) => w.replace(/\$/g, '\\$')).join('|') + ')(?![\\w$])')

/** The page-number format is text with the two placeholders, nothing else. */
const PAGE_NUMBER = /^(?:[^$`\\]|\$\{paperNo\}|\$\{paperCount\})*$/

export interface ScriptRefusal {
  option: string
  word: string
}

/** The first refused word in a script text, or nothing. */
export function refusedWord(text: string): string | undefined {
  return WORD.exec(text)?.[1]
}

/** Visits every script option of a template's JSON, at any depth. */
export function forEachScript(node: unknown, visit: (holder: Record<string, any>, key: string) => void) {
  if (Array.isArray(node)) return node.forEach((item) => forEachScript(item, visit))
  if (!node || typeof node !== 'object') return
  for (const [key, value] of Object.entries(node)) {
    if (SCRIPT_OPTIONS.has(key) && typeof value === 'string') visit(node as Record<string, any>, key)
    else forEachScript(value, visit)
  }
}

/** The first script option of a template's JSON that is refused, with the word. */
export function findRefusal(data: unknown): ScriptRefusal | undefined {
  let found: ScriptRefusal | undefined
  forEachScript(data, (holder, key) => {
    const word = found ? undefined : refusedWord(holder[key])
    if (word) found = { option: key, word }
  })
  if (found) return found
  for (const panel of (data as any)?.panels ?? []) {
    const format = panel?.paperNumberFormat
    if (typeof format === 'string' && !PAGE_NUMBER.test(format)) return { option: 'paperNumberFormat', word: format }
  }
  return undefined
}

export function refusalText(templateName: string, refusal: ScriptRefusal): string {
  return `模板「${templateName}」的选项 ${refusal.option} 含有不允许的内容：${refusal.word}`
}
