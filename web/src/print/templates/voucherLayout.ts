/** The receipt and payment vouchers: one layout, worded for each side. */
import { panel, shape, text, type Element } from './elements'

export interface VoucherWords {
  title: string
  subtitle: string
  from: string
  by: string
  signer: string
}

export const RECEIPT_WORDS: VoucherWords = {
  title: '收 款 收 据',
  subtitle: 'GATHERING RECEIPT',
  from: '今 收 到',
  by: '交 来',
  signer: '收款单位（盖章）',
}
export const PAYMENT_WORDS: VoucherWords = {
  title: '付 款 凭 证',
  subtitle: 'PAYMENT VOUCHER',
  from: '今 向',
  by: '交 付',
  signer: '付款单位（盖章）',
}

const LEFT = 89.5
const WIDTH = 504
const BOX_TOP = 96
const ROW = { fontSize: 12 }
const NOTE = { fontSize: 10.5 }

function row(title: string, field: string, index: number): Element[] {
  const top = BOX_TOP + 14 + index * 32
  return [
    text(title, { left: LEFT + 16, top, width: 472, height: 18 }, { ...ROW, field }),
    shape('hline', { left: LEFT + 100, top: top + 18, width: 388, height: 9 }, { borderWidth: 0.75 }),
  ]
}

function sideNotes(left: number): Element[] {
  return ['内部使用', '不作发票'].map((note, i) =>
    text(
      note,
      { left, top: BOX_TOP + 10 + i * 86, width: 12, height: 76 },
      { ...NOTE, hideTitle: true, testData: note, textContentWrap: 'wrap' },
    ),
  )
}

export function voucherElements(words: VoucherWords): Element[] {
  return [
    text(
      words.title,
      { left: LEFT, top: 20, width: WIDTH, height: 26 },
      { fontSize: 20.25, textAlign: 'center', hideTitle: true, testData: words.title, fontWeight: '600' },
    ),
    text(
      words.subtitle,
      { left: LEFT, top: 46, width: WIDTH, height: 14 },
      { ...NOTE, textAlign: 'center', hideTitle: true, testData: words.subtitle },
    ),
    shape('hline', { left: LEFT + 150, top: 62, width: 204, height: 9 }, { borderWidth: 0.75, borderStyle: 'double' }),
    text(
      'NO',
      { left: LEFT + WIDTH - 200, top: 74, width: 200, height: 14 },
      { ...NOTE, field: 'ordersDetail.orders_no', textAlign: 'right' },
    ),
    text('日期', { left: LEFT, top: 74, width: 200, height: 14 }, { ...NOTE, field: 'ordersDetail.orders_date' }),
    shape('rect', { left: LEFT, top: BOX_TOP, width: WIDTH, height: 174 }, { borderWidth: 0.75 }),
    ...row(words.from, 'bizInfo.name', 0),
    ...row(words.by, 'ordersDetail.settle_type_text', 1),
    ...row('备 注', 'ordersDetail.remark', 2),
    ...row('金额（大写）', 'ordersDetail.actual_money_cn', 3),
    ...row('（小写）', 'ordersDetail.actual_money', 4),
    ...sideNotes(LEFT - 20),
    ...sideNotes(LEFT + WIDTH + 8),
    text(words.signer, { left: LEFT, top: BOX_TOP + 184, width: 250, height: 14 }, { ...NOTE, field: 'company.name' }),
    text(
      '经办人',
      { left: LEFT + 330, top: BOX_TOP + 184, width: 174, height: 14 },
      { ...NOTE, field: 'ordersDetail.create_uname' },
    ),
  ]
}

export function voucherData(words: VoucherWords, paperHeader: number) {
  return panel(
    {
      width: 241,
      height: 140,
      orient: 2,
      fontFamily: 'SimSun',
      paperHeader,
      paperFooter: 388,
      paperNumberLeft: 565,
      paperNumberTop: 396,
    },
    voucherElements(words),
  )
}
