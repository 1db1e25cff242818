import type { EnumEntry } from './types'

/** The company's `trade`. */
export const INDUSTRY_TYPES: readonly EnumEntry[] = [
  { name: '奶粉母婴', value: 10 },
  { name: '烟酒副食', value: 11 },
  { name: '五金建材', value: 12 },
  { name: '家电数码', value: 13 },
  { name: '服装箱包', value: 14 },
  { name: '日化用品', value: 15 },
  { name: '文体图书', value: 16 },
  { name: '汽修汽配', value: 17 },
  { name: '其他行业', value: 99 },
]

export type PrinterServiceType = 'cloud-trans' | 'cloud' | 'cn-print' | 'cn-cloud-print' | 'lk-cloud-print'

/** Print services offered when adding a printer. */
export const PRINTER_SERVICE_TYPES: readonly EnumEntry<PrinterServiceType>[] = [
  { name: '电脑中转', value: 'cloud-trans' },
  { name: '4G无线', value: 'cloud' },
  { name: '菜鸟打印', value: 'cn-print' },
  { name: '菜鸟云打印', value: 'cn-cloud-print' },
  { name: '链科云打印', value: 'lk-cloud-print' },
]
