/**
 * The helpers template scripts format values with. Record strings reach
 * them already escaped, so only text a template brings itself is escaped here.
 */
import { toBigMoney } from '@/utils/bigMoney'
import { formatDate } from '@/utils/date'
import { Dec, toNumber } from '@/utils/decimal'
import { cent2yuanToFixed, toFixed } from '@/utils/money'
import { escapeHtml } from '@/utils/text'
import { ordersTypeMap } from './ordersTypes'

type Row = Record<string, any>

const isEmpty = (value: unknown) => value === undefined || value === null || value === ''

function cent2yuan(cents: unknown): string {
  return cent2yuanToFixed(cents)
}

function yuan2cent(yuan: unknown): string {
  return new Dec(toNumber(yuan)).times(100).toFixed(1)
}

function formatPrice(value: unknown, digits = 3): string {
  return toFixed(value, digits)
}

/** The value at a dotted path ("bizInfo.contact"), or undefined. */
function pick(record: unknown, path: string): unknown {
  return path.split('.').reduce<any>((node, key) => (node == null ? undefined : node[key]), record)
}

function tableColumnFormatter(kind: string, argument?: unknown) {
  return (value: unknown, row: Row = {}): unknown => {
    if (kind === 'cent2yuan') return cent2yuan(isEmpty(value) ? (row[String(argument)] ?? 0) : value)
    if (kind !== 'formatPrice') return value
    if (!isEmpty(value)) return formatPrice(value)
    if (typeof argument === 'number') return formatPrice(argument)
    return formatPrice(row[String(argument)] ?? 0)
  }
}

export interface FooterSettings {
  showRemark?: boolean
  showExplain?: boolean
  explainText?: string
}

const DEFAULT_EXPLAIN = '注意：单据中所列货物之数量、质量及单价请及时核验，确认无误后签收，感谢您的支持与配合。'

/** The library hands rows of columns as lists in stored JSON and as objects once built. */
function headerColumnCount(options: Row): number {
  const first = options.columns?.[0]
  return (Array.isArray(first) ? first : (first?.columns ?? [])).length
}

function tableFooterFormatter(settings: FooterSettings = { showRemark: true, showExplain: true, explainText: '' }) {
  return (options: Row = {}, _rows: unknown, data: Row = {}): string => {
    const columns = headerColumnCount(options)
    const detail = data.ordersDetail ?? {}
    const total = detail.orders_total_money ?? ''
    let html =
      "<tr><td style='text-align: center;'>合计</td><td style='padding: 8px 6px' colspan='" +
      (columns - 4) +
      "'>(金额大写) " +
      toBigMoney(total) +
      "</td><td style='padding: 8px 6px' colspan='6'>(小写)  " +
      total +
      '</td></tr>'
    if (settings.showRemark)
      html +=
        "<tr><td style='text-align: center; padding: 8px 6px'>备注</td><td style='padding: 8px 6px' colspan='12'>" +
        (detail.remark ?? '') +
        '</td></tr>'
    if (settings.showExplain)
      html += "<tr><td style='padding: 8px' colspan='15'>" + escapeHtml(settings.explainText || DEFAULT_EXPLAIN) + '</td></tr>'
    return html
  }
}

function textFormatter(kind: string, argument?: string) {
  return (_title: unknown, value: unknown, _options?: unknown, record: Row = {}): string => {
    switch (kind) {
      case 'now':
        return formatDate(Date.now(), argument)
      case 'date':
        return formatDate(value as string, argument)
      case 'cent2yuan':
        return cent2yuan(value)
      case 'ordersType': {
        const title = (ordersTypeMap as Record<string, string>)[record.ordersType]
        return title ? '(' + title + ')' : ''
      }
      default:
        return ''
    }
  }
}

function joinFormatter(separator = '-', ...paths: string[]) {
  return (_title: unknown, _value: unknown, _options?: unknown, record: Row = {}): string =>
    paths.map((path) => pick(record, path) ?? '').join(separator)
}

export const $utils = Object.freeze({
  formatDate,
  yuan2cent,
  cent2yuan,
  formatPrice,
  toBigMoney,
  tableColumnFormatter,
  tableFooterFormatter,
  textFormatter,
  joinFormatter,
})

export type PrintUtils = typeof $utils
