import { describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue from '@arco-design/web-vue'
import PvExpressSelecter from './index.vue'
import { carrierName, CARRIERS } from './carriers'

const api = vi.hoisted(() => ({ getUseChannels: vi.fn() }))
vi.mock('@/api/extends/express', () => ({ expressApi: api }))

async function offered(showMode: string) {
  api.getUseChannels.mockResolvedValue({ data: [{ code: 'yunda' }, { code: 'ems' }] })
  const wrapper = mount(PvExpressSelecter, { props: { showMode }, global: { plugins: [ArcoVue] }, attachTo: document.body })
  await wrapper.find('.arco-select-view').trigger('click')
  await flushPromises()
  const shown = [...document.querySelectorAll('.arco-select-option')].map((option) => option.textContent?.trim())
  wrapper.unmount()
  return shown
}

describe('the carrier picker', () => {
  it('offers the twenty carriers', async () => {
    expect(CARRIERS).toHaveLength(20)
    expect(await offered('all')).toHaveLength(20)
  })

  it('offers only the carriers in use in any other mode', async () => {
    expect(await offered('use')).toEqual(['韵达快递 (yunda)', 'EMS (ems)'])
  })

  it('names a chosen code by its carrier, a typed one by itself', () => {
    expect([carrierName('ems'), carrierName('zz')]).toEqual(['EMS', 'zz'])
  })
})
