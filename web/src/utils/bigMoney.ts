import { Dec, toNumber } from './decimal'

const NUMERALS = ['零', '壹', '贰', '叁', '肆', '伍', '陆', '柒', '捌', '玖']
const FRACTION_UNITS = ['角', '分', '厘']
const PLACE_UNITS = ['', '拾', '佰', '仟']
const GROUP_UNITS = ['元', '万', '亿']

/** The amount's decimal digits, read from its decimal text so 19.99 keeps 9 and 9. */
function splitDigits(amount: number): { integer: string; fraction: string } {
  const [integer, fraction = ''] = new Dec(amount).abs().toFixed().split('.')
  return { integer: integer.replace(/^0+/, ''), fraction }
}

function fractionText(fraction: string): string {
  const text = FRACTION_UNITS.map((unit, i) => {
    const digit = Number(fraction[i] ?? 0)
    return digit ? NUMERALS[digit] + unit : ''
  }).join('')
  return text || '整'
}

function groupText(digits: string): string {
  const text = [...digits]
    .map((d, i) => NUMERALS[Number(d)] + PLACE_UNITS[digits.length - 1 - i])
    .join('')
    .replace(/(零.)*零$/, '')
  return text || '零'
}

/** Amount in yuan written in Chinese capital numerals, up to twelve integer places. */
export function toBigMoney(yuan: unknown): string {
  const amount = toNumber(yuan)
  const { integer, fraction } = splitDigits(amount)
  let text = fractionText(fraction)
  let rest = integer
  for (let g = 0; g < GROUP_UNITS.length && rest.length > 0; g++) {
    text = groupText(rest.slice(-4)) + GROUP_UNITS[g] + text
    rest = rest.slice(0, -4)
  }
  text = text
    .replace(/(零.)*零元/, '元')
    .replace(/(零.)+/g, '零')
    .replace(/^整$/, '零元整')
  return (amount < 0 ? '欠' : '') + text
}
