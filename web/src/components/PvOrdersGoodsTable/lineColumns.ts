import type { ThemeColumn } from '@/api/enums/ordersColumns'

export interface DefaultColumn {
  title: string
  name: string
  width: number
  valueType?: ThemeColumn['valueType']
}

const amount = 'amount' as const

/** The table's own cells, used when no layout is given. */
export const DEFAULT_LINE_COLUMNS: readonly DefaultColumn[] = [
  { title: '商品名称', name: 'goods_name', width: 160 },
  { title: '商品编号', name: 'goods_no', width: 140 },
  { title: '规格属性', name: 'goods_spec', width: 140 },
  { title: '单位', name: 'goods_unit', width: 90 },
  { title: '数量', name: 'goods_cnt', width: 90 },
  { title: '原价(元)', name: 'goods_ori_price', width: 100, valueType: amount },
  { title: '折扣(%)', name: 'goods_rate', width: 100 },
  { title: '单价(元)', name: 'goods_price', width: 100, valueType: amount },
  { title: '金额(元)', name: 'total_money', width: 100, valueType: amount },
  { title: '备注', name: 'remark', width: 100 },
]

const DEFAULT_BY_NAME = new Map(DEFAULT_LINE_COLUMNS.map((column) => [column.name, column]))

export const isDefaultColumn = (name: string) => DEFAULT_BY_NAME.has(name)

/** The default set as layout columns, so that one set of rules serves both. */
export const defaultLayout = (): ThemeColumn[] =>
  DEFAULT_LINE_COLUMNS.map(({ title, name, valueType }) => ({ label: title, name, width: '', valueType }))

export interface TableColumn {
  title: string
  dataIndex: string
  slotName: string
  width: number
  align: 'center' | 'left'
  column?: ThemeColumn
}

// Long documents draw only the lines in view: a few hundred rows of cells take seconds to draw.
const LONG_LIST_LINES = 100

/** The table's virtual-list settings for a document of `count` lines: none for short ones. */
export const longListProps = (count: number) => (count > LONG_LIST_LINES ? { height: 560 } : undefined)

/** Layout columns as table columns: the layout's title and width, else the defaults, else 120 pixels. */
export function layoutTableColumns(layout: readonly ThemeColumn[], hidden: readonly string[]): TableColumn[] {
  return layout
    .filter((column) => !hidden.includes(column.name))
    .map((column) => {
      const known = DEFAULT_BY_NAME.get(column.name)
      return {
        title: column.label || known?.title || column.name,
        dataIndex: column.name,
        slotName: known ? column.name : 'cell',
        width: column.widthPc || known?.width || 120,
        align: 'center',
        column,
      }
    })
}

/** The names of shown layout columns the goods records must carry besides their own fields. */
export function extraGoodsFields(layout: readonly ThemeColumn[]): string[] {
  return layout
    .filter((column) => !isDefaultColumn(column.name) && column.name !== 'goods_img' && !column.valueFunc)
    .map((column) => column.name)
}
