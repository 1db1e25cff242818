import { bench, describe } from 'vitest'
import type { GoodsSpec } from '@/api/goods/types'
import { restSku, validateSkus } from './skuEntries'

// Run by hand: npx vitest bench --run. Target: under 50 ms for 10×10×10 values.
const values = (prefix: string) => Array.from({ length: 10 }, (_, index) => `${prefix}${index}`)
const specList: GoodsSpec[] = [
  { name: '颜色', code: 'color', values: values('色') },
  { name: '尺码', code: 'dimension', values: values('码') },
  { name: '款式', code: '', values: values('款') },
]
const units = [{ unit: '件', scale: 1 }]
const priced = restSku([], '件', specList, true).map((entry, index) => ({ ...entry, price: index % 7 }))

describe('price entries of 1,000 variants', () => {
  bench('restSku keeping prices, then validate', () => {
    validateSkus(restSku(priced, '件', specList, true), units)
  })
})
