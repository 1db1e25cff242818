/** One column of an order-line layout. */
export interface ThemeColumn {
  label: string
  name: string
  /** Relative width as text, "15" to "35". */
  width: string
  widthPc?: number
  inputType?: 'text' | 'number' | 'digit' | 'boolean' | 'dict' | 'image' | 'checkbox'
  valueType?: 'text' | 'number' | 'amount' | 'money' | 'boolean'
  readonly?: boolean
  disabled?: boolean
  required?: boolean
  inputTrigger?: boolean
  sum?: boolean
  valueFunc?: string
  valueArgs?: string
  subItems?: boolean
  subItemsField?: string
  subItemsNum?: number
  dictCode?: string
  dictView?: string
  desc?: string
  type?: 'bh' | 'sx'
  custom?: boolean
}

/** A saved layout. */
export interface ThemeSet {
  tableColumns: ThemeColumn[]
}

const num = { inputType: 'number', valueType: 'number' } as const
const amount = { inputType: 'number', valueType: 'amount' } as const
const text = { inputType: 'text', valueType: 'text' } as const

export const ORDERS_GOODS_COLUMNS: readonly ThemeColumn[] = [
  { label: '名称', name: 'goods_name', width: '35', disabled: true, required: true },
  { label: '图片', name: 'goods_img', width: '20', inputType: 'image', readonly: true },
  { label: '编号', name: 'goods_no', width: '25' },
  { label: '规格', name: 'goods_spec', width: '25' },
  { label: '单位', name: 'goods_unit', width: '15' },
  { label: '数量', name: 'goods_cnt', width: '20', ...num, inputTrigger: true, sum: true },
  { label: '原价', name: 'goods_ori_price', width: '25', ...amount, readonly: false, inputTrigger: true },
  { label: '折扣%', name: 'goods_rate', width: '25', ...num, inputTrigger: false, valueFunc: 'comGoodsRateFunc' },
  { label: '单价', name: 'goods_price', width: '25', ...amount, inputTrigger: true },
  { label: '金额', name: 'total_money', width: '25', ...amount, readonly: true, sum: true, valueFunc: 'comTotalMoneyFunc' },
  { label: '备注', name: 'remark', width: '35' },
  { label: '售价', name: 'price', width: '25', ...amount, readonly: true },
  { label: '进价', name: 'bid_price', width: '25', ...amount, readonly: true },
  { label: '零售价', name: 'market_price', width: '25', ...amount, readonly: true },
  { label: '成本价', name: 'cost_price', width: '25', ...amount, readonly: true },
  { label: '最后售价', name: 'last_price', width: '25', ...amount, readonly: true },
  { label: '最后进价', name: 'last_bid_price', width: '25', ...amount, readonly: true },
  { label: '重量(kg)', name: 'weight', width: '25', ...num, sum: true },
  { label: '体积(m³)', name: 'volume', width: '25', ...num, sum: true },
  { label: '赠品', name: 'gift', width: '15', widthPc: 60, inputType: 'boolean', valueType: 'boolean' },
  { label: '品牌', name: 'brand_name', width: '25', ...text },
  { label: '分类', name: 'cid_names', width: '25', ...text },
  { label: '供应商', name: 'supplier_name', width: '25', ...text },
]

const column = (label: string, name: string, width: string, settings: Partial<ThemeColumn> = {}): ThemeColumn => ({
  label,
  name,
  width,
  ...settings,
})

const fixed = { readonly: false }
const shown = { readonly: true }
const count = { ...num, inputTrigger: true, sum: true }

const DEFAULT_COLUMNS: Record<string, readonly ThemeColumn[]> = {
  sales: ORDERS_GOODS_COLUMNS.slice(0, 11),
  'sales-refund': [
    column('名称', 'goods_name', '35', fixed),
    column('规格', 'goods_spec', '25', fixed),
    column('单位', 'goods_unit', '15', fixed),
    column('退货量', 'goods_cnt', '20', count),
    column('单价', 'goods_price', '25', { ...amount, inputTrigger: true }),
    column('金额', 'total_money', '25', { ...amount, readonly: true, sum: true }),
    column('备注', 'remark', '35'),
  ],
  purchase: [
    column('名称', 'goods_name', '35', { disabled: true, ...fixed }),
    column('图片', 'goods_img', '20', { inputType: 'image', ...shown }),
    column('编号', 'goods_no', '25', fixed),
    column('规格', 'goods_spec', '25', fixed),
    column('单位', 'goods_unit', '15', fixed),
    column('数量', 'goods_cnt', '15', count),
    column('进价', 'goods_price', '25', { ...amount, inputTrigger: true }),
    column('金额', 'total_money', '25', { ...amount, readonly: true, sum: true }),
    column('备注', 'remark', '35'),
  ],
  'purchase-refund': [
    column('名称', 'goods_name', '35', { disabled: true, ...shown }),
    column('规格', 'goods_spec', '25', shown),
    column('单位', 'goods_unit', '15', shown),
    column('退货量', 'goods_cnt', '20', count),
    column('进价', 'goods_price', '25', { ...amount, inputTrigger: true, sum: true }),
    column('金额', 'total_money', '25', { ...amount, readonly: true, sum: true }),
    column('备注', 'remark', '35'),
  ],
  'stock-orders': [
    column('名称', 'goods_name', '35', { disabled: true, ...shown }),
    column('图片', 'goods_img', '20', { inputType: 'image', ...shown }),
    column('编号', 'goods_no', '20', shown),
    column('规格', 'goods_spec', '25', shown),
    column('单位', 'goods_unit', '15', shown),
    column('数量', 'goods_cnt', '15', count),
    column('单价', 'goods_price', '25', { ...amount, inputTrigger: true }),
    column('金额', 'total_money', '20', { ...amount, readonly: true, sum: true }),
    column('备注', 'remark', '35'),
  ],
}

/** A fresh copy of the kind's default layout columns; unknown kinds get the sales layout. */
export function getDefaultTableColumns(kind = 'sales'): ThemeColumn[] {
  const columns = Object.hasOwn(DEFAULT_COLUMNS, kind) ? DEFAULT_COLUMNS[kind] : DEFAULT_COLUMNS.sales
  return columns.map((c) => ({ ...c }))
}

export interface IndustryColumns {
  name: string
  columns: readonly ThemeColumn[]
}

/** Industry column groups offered in the layout drawer; one yard is 0.9144 metres. */
export const INDUSTRY_THEME_COLUMNS: readonly IndustryColumns[] = [
  {
    name: '布料行业',
    columns: [
      column('米数', 'goods_cnt', '20', {
        type: 'bh',
        desc: '（支持子项编辑）',
        ...count,
        valueFunc: 'bhGoodsCntFunc',
        subItems: true,
        subItemsField: 'goods_cnt_items',
        subItemsNum: 8,
      }),
      column('码数', 'bh_size_cnt', '25', {
        type: 'bh',
        desc: '（= 米数 ÷ 0.9144）',
        ...num,
        readonly: true,
        valueFunc: 'bhSizeCntFunc',
        sum: true,
      }),
      column('金额', 'total_money', '35', {
        type: 'bh',
        desc: '（= 码数 × 单价）',
        ...amount,
        readonly: true,
        valueFunc: 'bhTotalMoneyFunc',
        sum: true,
      }),
    ],
  },
  {
    name: '生鲜行业',
    columns: [
      column('毛重', 'weight', '25', { type: 'sx', ...count }),
      column('皮重', 'frame_weight', '25', { type: 'sx', ...count, valueFunc: 'sxFrameWeightFunc' }),
      column('净重', 'net_weight', '25', { type: 'sx', desc: '（= 毛重 - 皮重）', ...count, valueFunc: 'sxNetWeightFunc' }),
    ],
  },
]

/** Shown means the same field of the same kind: an industry column is offered beside its catalogue namesake. */
export function isColumnShown(shown: readonly ThemeColumn[], column: ThemeColumn): boolean {
  return shown.some((c) => c.name === column.name && c.type === column.type)
}

/** A stored layout is used only when every column at least names its field. */
export function storedLayoutColumns(stored: unknown): ThemeColumn[] | undefined {
  const columns = (stored as { tableColumns?: unknown } | null)?.tableColumns
  if (!Array.isArray(columns) || !columns.length) return undefined
  const valid = columns.every((c) => c !== null && typeof c === 'object' && typeof c.name === 'string' && c.name)
  return valid ? (columns as ThemeColumn[]) : undefined
}
