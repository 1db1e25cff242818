import { describe, expect, it } from 'vitest'
import { mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import ShareGauge from './ShareGauge.vue'

describe('the share gauge', () => {
  it.each([
    [0.7051999999999998, '70.52%'],
    [1 / 3, '33.33%'],
    [0, '0.00%'],
  ])('labels %s as %s', (share, label) => {
    const gauge = mount(ShareGauge, { props: { share }, global: { plugins: [ArcoVue] } })
    expect(gauge.text()).toBe(label)
  })
})
