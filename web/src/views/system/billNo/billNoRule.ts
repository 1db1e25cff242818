import dayjs, { type ConfigType } from 'dayjs'

export interface DateToken {
  label: string
  value: string
  disabled?: boolean
}

/** Date parts in the only order a rule may hold them; seconds are shown but never chosen. */
export const DATE_TOKENS: readonly DateToken[] = [
  { label: '年', value: 'YYYY' },
  { label: '月', value: 'MM' },
  { label: '日', value: 'DD' },
  { label: '时', value: 'HH' },
  { label: '分', value: 'mm' },
  { label: '秒', value: 'ss', disabled: true },
]

const CHOSEN = DATE_TOKENS.filter((token) => !token.disabled).map((token) => token.value)

/** The date part of the ticked tokens, in fixed order whatever the ticking order. */
export function ruleOf(ticked: readonly string[]): string {
  return CHOSEN.filter((token) => ticked.includes(token)).join('')
}

/** The tokens a stored rule holds. */
export function tokensOf(rule: string): string[] {
  return CHOSEN.filter((token) => rule.includes(token))
}

export function describeRule(prefix: string, rule: string, digits: number): string {
  return `{${prefix}}${rule ? `{${rule}}` : ''}{${'#'.repeat(digits)}}`
}

export function composeNumber(prefix: string, rule: string, digits: number, sequence: number, now: ConfigType): string {
  // An empty format would give dayjs's full default text.
  const date = rule ? dayjs(now).format(rule) : ''
  return prefix + date + String(sequence).padStart(digits, '0')
}
