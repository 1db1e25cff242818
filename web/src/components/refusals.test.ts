import { beforeAll, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message, Notification } from '@arco-design/web-vue'
import { goodsApi } from '@/api/goods'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '@/uni'
import PvExportModal from './PvExportModal/index.vue'
import PvGoodsSkuModal from './PvGoodsSkuModal/index.vue'

const gateway = fakeGateway({ 'pelor-app': () => ({ code: 'NOT_FOUND', message: '商品不存在' }) })

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

beforeEach(() => {
  document.body.innerHTML = ''
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
  vi.spyOn(Notification, 'error').mockReturnValue(undefined as never)
  vi.mocked(Message.error).mockClear()
})

const shown = () => vi.mocked(Message.error).mock.calls.map(([text]) => text)

describe('a refused call', () => {
  it('is shown once, by the request layer, where the screen adds nothing of its own', async () => {
    const chooser = mount(PvGoodsSkuModal, { global: { plugins: [ArcoVue], provide: { bizInfo: {} } }, attachTo: document.body })
    await (chooser.vm as unknown as { show: (id: string) => Promise<void> }).show('g404')
    await flushPromises()
    expect(gateway.invokes().at(-1)?.functionArgs?.action).toBe('goods/index/getGoods')
    expect(shown()).toEqual(['商品不存在'])
    chooser.unmount()
  })

  it('is shown by the request layer and then by the export dialog with its prefix', async () => {
    const exporter = mount(PvExportModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
    ;(exporter.vm as unknown as { show: (settings: object) => void }).show({
      onConfirm: () => goodsApi.getGoods({ goodsId: 'g404' }),
    })
    await flushPromises()
    ;(document.querySelector('.arco-modal-footer .arco-btn-primary') as HTMLElement).click()
    await vi.waitFor(() => expect(shown()).toEqual(['商品不存在', '导出失败！商品不存在']))
    exporter.unmount()
  })
})
