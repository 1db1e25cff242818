/**
 * Puts a deadline check at the head of every loop and function body of a
 * template script, so a script that never ends fails its request instead of
 * freezing the page (the frame shares the page's thread).
 */
import { parse } from 'acorn'
import { GUARD_NAME } from './scriptOptions'

interface Insert {
  at: number
  text: string
}

const CHECK = GUARD_NAME + '();'
const LOOPS = new Set(['ForStatement', 'ForInStatement', 'ForOfStatement', 'WhileStatement', 'DoWhileStatement'])
const FUNCTIONS = new Set(['FunctionExpression', 'FunctionDeclaration', 'ArrowFunctionExpression'])

function walk(node: any, inserts: Insert[]) {
  if (!node || typeof node.type !== 'string') return
  if (LOOPS.has(node.type)) wrapBody(node.body, inserts)
  if (FUNCTIONS.has(node.type)) wrapBody(node.body, inserts, node.expression)
  for (const value of Object.values(node)) {
    if (Array.isArray(value)) value.forEach((child) => walk(child, inserts))
    else if (value && typeof value === 'object') walk(value, inserts)
  }
}

function wrapBody(body: any, inserts: Insert[], returns = false) {
  if (body.type === 'BlockStatement') return void inserts.push({ at: body.start + 1, text: CHECK })
  inserts.push(
    { at: body.start, text: '{' + CHECK + (returns ? 'return (' : '') },
    { at: body.end, text: (returns ? ')' : '') + '}' },
  )
}

/** The script with its checks in; undefined when it is not a single expression. */
export function guardScript(text: string): string | undefined {
  const source = '(' + text + '\n)'
  let program: any
  try {
    program = parse(source, { ecmaVersion: 'latest' })
  } catch {
    return undefined
  }
  if (program.body.length !== 1 || program.body[0].type !== 'ExpressionStatement') return undefined
  const inserts: Insert[] = []
  walk(program, inserts)
  inserts.sort((a, b) => b.at - a.at)
  return inserts.reduce((out, { at, text }) => out.slice(0, at) + text + out.slice(at), source)
}
