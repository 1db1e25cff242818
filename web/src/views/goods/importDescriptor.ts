import type { ImportDescriptor, ImportRule } from '@/components/PvImportModal/types'

const yuanOrZero = (_header: string, value: unknown) =>
  value === '' || value === null || value === undefined ? 0 : Number(value)
const text = (_header: string, value: unknown) => (value === null || value === undefined ? '' : String(value).trim())
/** A number column; empty is 0. */
const amount = (name: string, column: string): ImportRule => ({
  name,
  type: 'number',
  message: `${column}必须为数字`,
  formatter: yuanOrZero,
})

/** The goods sheet's columns by title; prices stay in yuan, the cloud converts them. */
export const GOODS_IMPORT: ImportDescriptor = {
  商品名称: { name: 'name', required: true, message: '商品名称必填', goodsLevel: true, formatter: text },
  商品编号: { name: 'code', formatter: text },
  规格型号: { name: 'spec', formatter: text },
  单位: { name: 'unit', required: true, message: '单位必填', goodsLevel: true, formatter: text },
  分类: { name: 'cate_name', goodsLevel: true, formatter: text },
  品牌: { name: 'brand_name', goodsLevel: true, formatter: text },
  批发价: amount('price', '批发价'),
  零售价: amount('market_price', '零售价'),
  进货价: amount('bid_price', '进货价'),
  备注: { name: 'remark', goodsLevel: true, formatter: text },
  状态: {
    name: 'state',
    type: 'enum',
    enum: ['', '启用', '停用'],
    message: '状态不符合规则',
    goodsLevel: true,
    formatter: (_header: string, value: unknown) => (value === '停用' ? 0 : 1),
  },
  库存数量: amount('init_stock_num', '库存数量'),
}
