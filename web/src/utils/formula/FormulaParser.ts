import { Dec, toNumber } from '../decimal'

type Operator = '+' | '-' | '*' | '/' | '%'
type Token =
  | { kind: 'number'; value: number }
  | { kind: 'variable'; name: string }
  | { kind: 'operator'; op: Operator }
  | { kind: 'open' }
  | { kind: 'close' }

type Decimal = InstanceType<typeof Dec>

interface OperatorEntry {
  precedence: number
  fn: (left: Decimal, right: Decimal) => Decimal
}

/** A zero or empty divisor counts as 1, so a line with no count yet keeps its value. */
const divisor = (right: Decimal) => (right.isZero() ? new Dec(1) : right)

const OPERATORS: Record<Operator, OperatorEntry> = {
  '+': { precedence: 1, fn: (l, r) => l.plus(r) },
  '-': { precedence: 1, fn: (l, r) => l.minus(r) },
  '*': { precedence: 2, fn: (l, r) => l.times(r) },
  '/': { precedence: 2, fn: (l, r) => l.div(divisor(r)) },
  '%': { precedence: 2, fn: (l, r) => l.mod(divisor(r)) },
}

// Anything outside this grammar is skipped: the text is data, never code.
const TOKEN = /(\d+(?:\.\d*)?)|([+\-*/%()])|\{([^}]+)\}/g

/** Evaluates an arithmetic expression over the fields of one line. */
export class FormulaParser {
  readonly operators = OPERATORS

  constructor(readonly variables: Record<string, unknown>) {}

  parse(expression: string): number {
    return this.evaluatePostfix(this.shuntingYard(this.tokenize(expression)))
  }

  tokenize(expression: string): Token[] {
    const tokens: Token[] = []
    for (const [, number, symbol, name] of expression.matchAll(TOKEN)) {
      if (number !== undefined) tokens.push({ kind: 'number', value: Number(number) })
      else if (name !== undefined) tokens.push({ kind: 'variable', name })
      else if (symbol === '(') tokens.push({ kind: 'open' })
      else if (symbol === ')') tokens.push({ kind: 'close' })
      else tokens.push({ kind: 'operator', op: symbol as Operator })
    }
    return tokens
  }

  shuntingYard(tokens: Token[]): Token[] {
    const output: Token[] = []
    const stack: Token[] = []
    for (const token of tokens) {
      if (token.kind === 'number' || token.kind === 'variable') output.push(token)
      else if (token.kind === 'open') stack.push(token)
      else if (token.kind === 'close') {
        while (stack.length && stack[stack.length - 1].kind !== 'open') output.push(stack.pop()!)
        if (!stack.length) throw new Error('Invalid expression')
        stack.pop()
      } else {
        const precedence = OPERATORS[token.op].precedence
        while (stack.length) {
          const top = stack[stack.length - 1]
          if (top.kind !== 'operator' || OPERATORS[top.op].precedence < precedence) break
          output.push(stack.pop()!)
        }
        stack.push(token)
      }
    }
    while (stack.length) {
      const token = stack.pop()!
      if (token.kind === 'open') throw new Error('Invalid expression')
      output.push(token)
    }
    return output
  }

  evaluatePostfix(postfix: Token[]): number {
    const stack: Decimal[] = []
    for (const token of postfix) {
      if (token.kind === 'number') stack.push(new Dec(token.value))
      else if (token.kind === 'variable') stack.push(new Dec(toNumber(this.read(token.name))))
      else if (token.kind === 'operator') {
        if (stack.length < 2) throw new Error('Insufficient operands')
        const right = stack.pop()!
        const left = stack.pop()!
        stack.push(OPERATORS[token.op].fn(left, right))
      }
    }
    if (stack.length !== 1) throw new Error('Invalid expression')
    return stack[0].toNumber()
  }

  /** Own fields only: `{__proto__}` or `{constructor}` name nothing on a line. */
  private read(name: string): unknown {
    return Object.hasOwn(this.variables, name) ? this.variables[name] : ''
  }
}
