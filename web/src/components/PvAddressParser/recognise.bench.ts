import { bench, describe } from 'vitest'
import { recogniseAddress } from './recognise'

const SAMPLE = '张三 13812345678 浙江省杭州市西湖区文三路100号'

describe('address recognition', () => {
  bench(
    'first call, chunk load included',
    async () => {
      const started = performance.now()
      await recogniseAddress(SAMPLE)
      console.log(`first call: ${(performance.now() - started).toFixed(1)} ms`)
    },
    { iterations: 1, warmupIterations: 0, time: 0 },
  )

  bench('later calls', async () => {
    await recogniseAddress(SAMPLE)
  })
})
