/**
 * The built-in layouts: constants of the client, never stored. A template
 * saved from one loses its short id and becomes a company template.
 */
import { documentElements, goodsColumns, ORIGINAL_PRICE_COLUMNS } from './documentLayout'
import { panel } from './elements'
import { PAYMENT_WORDS, RECEIPT_WORDS, voucherData } from './voucherLayout'
import type { PrintTpl } from '../templateTypes'

const TRADE = ['sales', 'sales-refund', 'purchase', 'purchase-refund']

export interface BuiltinEntry {
  _id: string
  name: string
  orders_type: string[]
}

/** What the preview's general list and the designer's new-template menu offer. */
export const templates: readonly BuiltinEntry[] = [
  { _id: 'a4', name: 'A4(标准)', orders_type: TRADE },
  { _id: 'd241x140mm', name: '241x140mm', orders_type: TRADE },
  { _id: 'd241x93mm', name: '241x93mm', orders_type: TRADE },
  { _id: 'd190x130mm', name: '190x130mm', orders_type: TRADE },
  { _id: 'a4xl', name: 'A4(横版)', orders_type: TRADE },
  { _id: 'receipt', name: '241x140mm', orders_type: ['receipt'] },
  { _id: 'payment', name: '241x140mm', orders_type: ['payment'] },
]

const base = (fields: Partial<PrintTpl>): PrintTpl => ({
  _id: '',
  name: '',
  type: 'standard',
  size_type: '',
  orders_type: TRADE,
  state: 1,
  remark: '',
  options: { enable: false, views: [], data: {} },
  data: { panels: [] },
  ...fields,
})

const LAYOUTS: Record<string, () => PrintTpl> = {
  a4: () =>
    base({
      _id: 'a4',
      name: 'A4',
      size_type: 'a4',
      orders_type: ['sales', 'sales-refund'],
      data: panel(
        { width: 210, height: 297, paperHeader: 12, paperFooter: 811.5, paperNumberLeft: 562, paperNumberTop: 814 },
        documentElements({ left: 20, width: 555, tableHeight: 118, titleSize: 18, columns: goodsColumns(555) }),
      ),
    }),
  a4xl: () =>
    base({
      _id: 'a4xl',
      name: 'A4-横版',
      size_type: 'a4xl',
      data: panel(
        { width: 297, height: 210, paperHeader: 40, paperFooter: 560, paperNumberLeft: 800, paperNumberTop: 566 },
        documentElements({
          left: 20,
          width: 802,
          tableHeight: 118,
          titleSize: 18,
          joinContact: true,
          dateFormat: 'YYYY-MM-DD',
          totals: true,
          columns: goodsColumns(802, ORIGINAL_PRICE_COLUMNS),
        }),
      ),
    }),
  d241x140mm: () =>
    base({
      _id: 'd241x140mm',
      name: '241x140mm',
      size_type: 'd241x140mm',
      data: panel(
        { width: 241, height: 140, orient: 2, paperHeader: 12, paperFooter: 360, paperNumberLeft: 600, paperNumberTop: 370 },
        documentElements({ left: 64, width: 555, tableHeight: 110, titleSize: 16, textSize: 9.6, columns: goodsColumns(555) }),
      ),
    }),
  d241x93mm: () =>
    base({
      _id: 'd241x93mm',
      name: '241x93mm',
      size_type: 'd241x93mm',
      data: panel(
        {
          width: 241,
          height: 93,
          orient: 2,
          paperHeader: 12,
          paperFooter: 255,
          paperNumberLeft: 600,
          paperNumberTop: 240,
          fontSize: 9.6,
        },
        documentElements({ left: 64, width: 555, tableHeight: 110, titleSize: 16, textSize: 9.6, columns: goodsColumns(555) }),
      ),
    }),
  d190x130mm: () =>
    base({
      _id: 'd190x130mm',
      name: '190x130mm',
      size_type: 'd190x130mm',
      data: panel(
        { width: 190, height: 130, orient: 2, paperHeader: 7, paperFooter: 360, paperNumberLeft: 506, paperNumberTop: 342 },
        documentElements({ left: 20, width: 500, tableHeight: 110, titleSize: 16, columns: goodsColumns(500, [], ['goods_no']) }),
      ),
    }),
  receipt: () =>
    base({
      _id: 'd241x140mm',
      name: '241x140mm',
      size_type: 'd241x140mm',
      orders_type: ['receipt'],
      data: voucherData(RECEIPT_WORDS, 56),
    }),
  payment: () =>
    base({
      _id: 'd241x140mm',
      name: '241x140mm',
      size_type: 'd241x140mm',
      orders_type: ['payment'],
      data: voucherData(PAYMENT_WORDS, 55.5),
    }),
}

/**
 * The built-in layout for a template id and a document kind: receipts and
 * payments always get their voucher; a fresh copy each time, for the designer
 * edits what it is given.
 */
export function getTemplate(id: string, kind = ''): PrintTpl | undefined {
  if (kind === 'receipt' || kind === 'payment') return LAYOUTS[kind]()
  return Object.hasOwn(LAYOUTS, id) ? LAYOUTS[id]() : undefined
}
