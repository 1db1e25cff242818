/**
 * The design the five document layouts share: a title, the party and the
 * number, the goods table and the signature row. Each layout places it with
 * its own margin, widths and text size.
 */
import { script, table, text, type Column, type Element } from './elements'

export interface DocumentPlacement {
  /** Left margin of the content, in pt. */
  left: number
  /** Content width, in pt. */
  width: number
  tableHeight: number
  titleSize: number
  textSize?: number
  columns: Column[]
  /** Landscape A4's contact line joins the telephone. */
  joinContact?: boolean
  dateFormat?: string
  totals?: boolean
}

const GOODS_COLUMNS: Column[] = [
  { title: '序号', field: 'searno', width: 40 },
  { title: '商品名称', field: 'goods_name', width: 100 },
  { title: '商品编号', field: 'goods_no', width: 60 },
  { title: '规格型号', field: 'goods_spec', width: 60 },
  { title: '单位', field: 'goods_unit', width: 40 },
  { title: '数量', field: 'goods_cnt', width: 50 },
  { title: '单价', field: 'goods_price', width: 55 },
  { title: '小计', field: 'total_money', width: 55 },
  { title: '备注', field: 'remark', width: 95 },
]

/** The goods columns, widths scaled to the table's width, minus any dropped fields. */
export function goodsColumns(width: number, extra: Column[] = [], drop: string[] = []): Column[] {
  const columns = [...GOODS_COLUMNS.slice(0, 7), ...extra, ...GOODS_COLUMNS.slice(7)].filter((c) => !drop.includes(c.field))
  const sum = columns.reduce((total, c) => total + c.width, 0)
  return columns.map((c) => ({ ...c, width: Math.round((c.width * width * 100) / sum) / 100 }))
}

export const ORIGINAL_PRICE_COLUMNS: Column[] = [
  {
    title: '原价',
    field: 'goods_ori_price',
    width: 55,
    formatter2: script("tableColumnFormatter('formatPrice', 'goods_price')"),
  },
  { title: '折扣', field: 'goods_rate', width: 45, formatter2: script("tableColumnFormatter('formatPrice', 100)") },
]

const TOTALS = [
  ['原价金额', 'ordersDetail.goods_original_money'],
  ['整单优惠', 'ordersDetail.orders_discount_money'],
  ['其他费用', 'ordersDetail.orders_extend_fee'],
  ['合计金额', 'ordersDetail.orders_total_money'],
]

/**
 * Places are the A4 layout's, in pt from the content's left edge; a layout
 * of another width scales them across.
 */
export function documentElements(p: DocumentPlacement): Element[] {
  const scale = p.width / 555
  const box = (x: number, top: number, width: number, height = 13) => ({
    left: p.left + x * scale,
    top,
    width: width * scale,
    height,
  })
  const size = p.textSize ? { fontSize: p.textSize } : {}
  const contact = p.joinContact
    ? { formatter: script("joinFormatter(' - ', 'bizInfo.contact', 'bizInfo.telephone')") }
    : { field: 'bizInfo.contact' }
  const date = p.dateFormat ? `textFormatter('date', '${p.dateFormat}')` : "textFormatter('date')"
  const elements: Element[] = [
    text('标题', box(128, 14, 300, 25.5), {
      field: 'company.name',
      fontSize: p.titleSize,
      fontWeight: '600',
      textAlign: 'center',
      hideTitle: true,
    }),
    text('(单据类型)', box(481, 18, 73.5), {
      ...size,
      textAlign: 'right',
      hideTitle: true,
      formatter: script("textFormatter('ordersType')"),
    }),
    text('客户', box(0, 40, 200), { ...size, field: 'bizInfo.name' }),
    text('联系人', box(240, 40, 114), { ...size, ...contact }),
    text('单号', box(371.5, 40, 183), { ...size, field: 'ordersDetail.orders_no', textAlign: 'right' }),
    text('地址', box(0, 54, 200), { ...size, field: 'bizInfo.address' }),
    text('电话', box(240, 54, 114), { ...size, field: 'bizInfo.telephone' }),
    text('日期', box(371.5, 54, 183), {
      ...size,
      field: 'ordersDetail.orders_date',
      textAlign: 'right',
      formatter: script(date),
    }),
    table({ left: p.left, top: 70, width: p.width, height: p.tableHeight }, p.columns, size),
  ]
  let top = 70 + p.tableHeight + 4
  if (p.totals) {
    TOTALS.forEach(([title, field], i) => elements.push(text(title, box(i * 139, top, 133), { ...size, field })))
    top += 14
  }
  elements.push(
    text('单位', box(0, top, 166.5), { ...size, field: 'company.name' }),
    text('制单人', box(172, top, 94.5), { ...size, field: 'ordersDetail.create_uname' }),
    text('发货人(盖章/签字）', box(281.5, top, 129), size),
    text('收货人(盖章/签字）', box(425.5, top, 129), size),
    text('地址', box(0, top + 14, 555), { ...size, field: 'company.address' }),
  )
  return elements
}
