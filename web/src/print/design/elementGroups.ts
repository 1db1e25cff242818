/**
 * The elements the designer offers, by group, under one provider module;
 * composites keep the ids they have always had. Shapes, the stamp and the
 * composites are our own element types (see ../elements).
 */
import { COMPOSITES } from '../elements/composites'
import { DEFAULT_SIDES } from '../elements/shapeFigures'

export const PROVIDER_MODULE = 'aProviderModule'
export const COMPOSITE_MODULE = 'defaultModule'

export interface ElementEntry {
  tid: string
  title: string
  type: string
  options?: Record<string, unknown>
  [key: string]: unknown
}

export interface ElementGroup {
  title: string
  items: ElementEntry[]
}

const entry = (key: string, title: string, type: string, extra: Partial<ElementEntry> = {}): ElementEntry => ({
  tid: PROVIDER_MODULE + '.' + key,
  title,
  type,
  ...extra,
})

const SAMPLE_LOGO =
  'data:image/svg+xml;base64,' +
  btoa(
    '<svg xmlns="http://www.w3.org/2000/svg" width="160" height="60"><rect width="160" height="60" rx="8" fill="#165dff"/>' +
      '<text x="80" y="38" font-size="22" text-anchor="middle" fill="#fff" font-family="sans-serif">LOGO</text></svg>',
  )

const TEXT_16 = { height: 16, fontSize: 9.75 }
const FIELD_TEXT = { ...TEXT_16, textAlign: 'left', textContentVerticalAlign: 'middle' }

const GOODS_COLUMNS: [string, string, number][] = [
  ['名称', 'goods_name', 150],
  ['编号', 'goods_no', 100],
  ['规格', 'goods_spec', 80],
  ['单位', 'goods_unit', 80],
  ['数量', 'goods_cnt', 80],
  ['单价', 'goods_price', 100],
  ['金额', 'total_money', 100],
  ['备注', 'remark', 100],
]
const column = ([title, field, width]: [string, string, number]) => ({ title, field, width, align: 'center' })

const EDITABLE_TABLE = {
  editable: true,
  columnDisplayEditable: true,
  columnDisplayIndexEditable: true,
  columnTitleEditable: true,
  columnResizable: true,
  columnAlignEditable: true,
  isEnableEditField: true,
  isEnableContextMenu: true,
}

export const ELEMENT_GROUPS: ElementGroup[] = [
  {
    title: '常规',
    items: [
      entry('text', '文本', 'text', { options: { fontSize: 9.75, width: 100 } }),
      entry('image', '图片', 'image', { options: { width: 160, src: SAMPLE_LOGO } }),
      entry('longText', '长文本', 'longText', { options: { fontSize: 9.75, width: 200, testData: '这里是长文本内容' } }),
      entry('html', 'HTML', 'html', {
        options: {
          width: 200,
          testData: '<div>这是Html内容</div>',
          formatter: `function(){return '<div style="height:50pt;width:50pt;background:blue;border-radius:50%"></div>'}`,
        },
      }),
      entry('table', '表格', 'table', {
        ...EDITABLE_TABLE,
        options: { field: '', tableHeaderRepeat: 'first', tableFooterRepeat: 'last' },
        columns: [GOODS_COLUMNS.slice(0, 2).map(column)],
      }),
      entry('barcode', '条形码', 'barcode', { options: { testData: '1234567890' } }),
      entry('qrcode', '二维码', 'qrcode', { options: { testData: 'https://example.com' } }),
    ],
  },
  {
    title: '平台',
    items: [
      entry('ordersTitle', '单据表头', 'text', {
        options: {
          field: 'company.name',
          testData: '单据表头',
          height: 25,
          width: 200,
          fontSize: 18,
          lineHeight: 25,
          fontWeight: '700',
          textAlign: 'center',
          hideTitle: true,
        },
      }),
      entry('ordersDate', '业务日期', 'text', {
        options: { field: 'ordersDetail.orders_date', testData: '2020-01-01', ...FIELD_TEXT },
      }),
      entry('orderNo', '单据编号', 'text', {
        options: { field: 'ordersDetail.orders_no', testData: 'XS888888888', width: 200, ...FIELD_TEXT },
      }),
      entry('ordersTable', '商品表格', 'table', {
        ...EDITABLE_TABLE,
        field: 'ordersDetail.orders_goods',
        fields: GOODS_COLUMNS.map(([text, field]) => ({ text, field })),
        options: { field: 'ordersDetail.orders_goods', tableHeaderRepeat: 'first', tableFooterRepeat: 'last' },
        columns: [GOODS_COLUMNS.map(column)],
      }),
      entry('creator', '制单人', 'text', { options: { field: 'ordersDetail.create_uname', testData: '李四', ...TEXT_16 } }),
      // The print record names the approver approved_uname.
      entry('approver', '审核人', 'text', { options: { field: 'ordersDetail.approved_uname', testData: '张三', ...TEXT_16 } }),
      entry('printDate', '打印日期', 'text', {
        options: {
          field: 'ordersDetail.print_date',
          testData: '2020-01-01',
          ...TEXT_16,
          formatter: 'function(){return new Date().toLocaleDateString()}',
        },
      }),
    ],
  },
  {
    title: '辅助',
    items: [
      entry('hline', '横线', 'hline'),
      entry('vline', '竖线', 'vline'),
      entry('rect', '矩形', 'rect'),
      entry('oval', '椭圆', 'oval'),
      entry('triangle', '三角形', 'triangle'),
      entry('rhombus', '菱形', 'rhombus'),
      entry('polygon', '多边形', 'polygon', { options: { polygonSides: DEFAULT_SIDES } }),
      entry('star', '星形', 'star'),
      entry('circle', '圆形', 'circle'),
      entry('arc', '弧形', 'arc'),
      entry('stamp', '专用章', 'stamp', { options: { testData: '北京XXXXX有限公司', backgroundColor: '#ff0000cc' } }),
    ],
  },
  {
    title: '复合',
    items: Object.entries(COMPOSITES).map(([key, { title, parts }]) => ({
      tid: COMPOSITE_MODULE + '.' + key,
      title,
      type: 'composite',
      children: parts,
      options: { width: 200, height: 100, composite: key },
    })),
  },
  {
    title: '自定义',
    // Plain text: the print library has no renderer of its own for a custom type.
    items: [entry('custom1', '自定义文本', 'text', { options: { testData: '自定义文本' } })],
  },
]
