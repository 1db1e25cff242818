/** The built-in chart of subjects: code, name and direction by category; imports offer parts of it. */
export type Direction = 'credit' | 'debit'

export interface ChartRow {
  code: number
  name: string
  category: string
  direction: Direction
}

type Entry = [number, string, 'c' | 'd']

const CATEGORIES: [string, Entry[]][] = [
  [
    '资产类',
    [
      [1001, '库存现金', 'd'],
      [1002, '银行存款', 'd'],
      [1005, '其他账户', 'd'],
      [1101, '短期投资', 'd'],
      [1121, '应收票据', 'd'],
      [1122, '应收账款', 'd'],
      [1123, '预付账款', 'd'],
      [112301, '预付款', 'd'],
      [1132, '应收利息', 'd'],
      [1221, '其他应收款', 'd'],
      [1405, '库存商品', 'd'],
      [1406, '发出商品', 'd'],
      [1407, '商品进销差价', 'd'],
      [1601, '固定资产', 'd'],
      [1602, '累计折旧', 'c'],
      [1606, '固定资产清理', 'd'],
      [1701, '无形资产', 'd'],
      [1702, '累计摊销', 'd'],
      [1801, '长期待摊费用', 'd'],
    ],
  ],
  [
    '负债类',
    [
      [2001, '短期借款', 'c'],
      [2022, '借还货商品', 'c'],
      [2202, '应付账款', 'c'],
      [2203, '预收账款', 'c'],
      [220301, '预收款', 'c'],
      [2204, '订货款', 'c'],
      [2211, '应付职工薪酬', 'c'],
      [2221, '应交税费', 'c'],
      [222101, '应交增值税', 'c'],
      [22210101, '进项税额', 'c'],
      [22210102, '已交税金', 'c'],
      [22210103, '转出未交增值税', 'c'],
      [22210105, '销项税额', 'c'],
      [222102, '未交增值税', 'c'],
      [2231, '应付利息', 'c'],
      [2241, '其他应付款', 'c'],
      [2501, '长期借款', 'c'],
    ],
  ],
  [
    '所有者权益',
    [
      [4001, '实收资本', 'c'],
      [4002, '资本公积', 'c'],
      [4101, '盈余公积', 'c'],
      [410101, '法定盈余公积', 'c'],
      [410102, '任意盈余公积', 'c'],
      [4103, '本年利润', 'c'],
      [4104, '利润分配', 'c'],
      [410499, '未分配利润', 'c'],
    ],
  ],
  [
    '成本',
    [
      [5301, '营业外收入', 'c'],
      [5711, '营业外支出', 'c'],
    ],
  ],
  [
    '损益类',
    [
      [6001, '主营业务收入', 'c'],
      [6051, '其他业务收入', 'c'],
      [605101, '盘点报溢收入', 'c'],
      [605102, '成本调价收入', 'c'],
      [605103, '厂家返点', 'c'],
      [605130, '商品拆装收入', 'c'],
      [605140, '采购退货收入', 'c'],
      [6051900, '借还货收入', 'c'],
      [6301, '其他收入', 'c'],
      [6401, '主营业务成本', 'd'],
      [6402, '其他业务成本', 'd'],
      [640201, '盘点亏损', 'd'],
      [640202, '成本调价损失', 'd'],
      [640210, '采购退货损失', 'd'],
      [6402900, '借还货成本', 'd'],
      [6601, '销售费用', 'd'],
      [660101, '优惠', 'd'],
      [660102, '刷卡手续费', 'd'],
      [660103, '陈列费', 'd'],
      [660104, '油费', 'd'],
      [660105, '车辆费', 'd'],
      [660106, '用餐费', 'd'],
      [660107, '运费', 'd'],
      [660114, '包装费', 'd'],
      [660115, '展览/广告费', 'd'],
      [660116, '商品维修费', 'd'],
      [660118, '运输费', 'd'],
      [660120, '折旧费', 'd'],
      [660199, '其他', 'd'],
      [6602, '管理费用', 'd'],
      [660201, '办公费', 'd'],
      [660202, '房租', 'd'],
      [660203, '物业管理费', 'd'],
      [660204, '水电费', 'd'],
      [660205, '交际应酬费', 'd'],
      [660206, '市内交通费', 'd'],
      [660207, '差旅费', 'd'],
      [660208, '通讯费', 'd'],
      [660209, '工资', 'd'],
      [660210, '保险金', 'd'],
      [660211, '福利费', 'd'],
      [660225, '折旧费', 'd'],
      [6603, '财务费用', 'd'],
      [660301, '汇兑损益', 'd'],
      [660302, '利息', 'd'],
      [660303, '手续费', 'd'],
      [660399, '其他', 'd'],
    ],
  ],
]

const DIRECTIONS = { c: 'credit', d: 'debit' } as const

export const CHART_OF_ACCOUNTS: readonly ChartRow[] = CATEGORIES.flatMap(([category, entries]) =>
  entries.map(([code, name, direction]) => ({ code, name, category, direction: DIRECTIONS[direction] })),
)

/** The income and expense heads the subject list offers to import. */
export const IMPORT_CODES = [6301, 6601, 6602, 6603] as const

export interface ChartNode extends ChartRow {
  children?: ChartNode[]
}

/** A row with, as its children, every longer row its code begins, each built the same way. */
function nodeOf(row: ChartRow): ChartNode {
  const prefix = String(row.code)
  const children = CHART_OF_ACCOUNTS.filter((other) => {
    const code = String(other.code)
    return code.length > prefix.length && code.startsWith(prefix)
  }).map(nodeOf)
  return children.length ? { ...row, children } : { ...row }
}

/** The tree of chart rows to offer for the given codes. */
export function chartTree(codes: readonly number[]): ChartNode[] {
  return codes.flatMap((code) => CHART_OF_ACCOUNTS.filter((row) => row.code === code).map(nodeOf))
}

/**
 * The codes the tree shows ticked. The table keeps the leaves that were
 * ticked; a row whose children are all ticked shows ticked as well.
 */
export function tickedCodes(tree: readonly ChartNode[], leafCodes: readonly (number | string)[]): Set<number> {
  const ticked = new Set(leafCodes.map(Number))
  const visit = (node: ChartNode): boolean => {
    if (node.children?.length && node.children.map(visit).every(Boolean)) ticked.add(node.code)
    return ticked.has(node.code)
  }
  tree.forEach(visit)
  return ticked
}

/** The chosen rows not yet present, by code as text, as top-level subjects. */
export function importRows(chosen: readonly ChartRow[], presentCodes: readonly string[]) {
  const present = new Set(presentCodes)
  return chosen
    .filter((row) => !present.has(String(row.code)))
    .map(({ name, code, direction }) => ({ name, code, direction, pid: '' as const, state: 1 as const, remark: '' as const }))
}
