import { beforeAll, describe, expect, it, vi } from 'vitest'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { fakeGateway } from '@/test/fakeGateway'
import { installUni } from '.'
import { reportLaunch, reportPageHide, reportPageShow } from './stat'

vi.mock('@arco-design/web-vue', () => ({ Message: { error: vi.fn(), clear: vi.fn() }, Notification: { error: vi.fn() } }))
vi.mock('@/http/progress', () => ({ startProgress: vi.fn(), finishProgress: vi.fn() }))

const gateway = fakeGateway({ 'uni-stat-receiver': () => ({ errCode: 0 }) })

beforeAll(() => {
  installUni(uniTransport)
  httpInstance.defaults.adapter = gateway.adapter
})

describe('usage statistics', () => {
  it('sends the launch and page records in one batch to the receiver', async () => {
    const page = { name: 'HomeIndex', title: '首页', path: '/home', query: {}, params: {} }
    reportLaunch()
    reportPageHide({ ...page, name: 'Login', path: '/login' })
    reportPageShow(page)
    expect(gateway.invokes()).toHaveLength(0)
    await vi.waitFor(() => expect(gateway.invokes()).toHaveLength(1))
    const [call] = gateway.invokes()
    expect(call.functionTarget).toBe('uni-stat-receiver')
    expect(call.functionArgs?.method).toBe('report')
    const [batch] = call.functionArgs?.params ?? []
    expect(batch.records.map((record: { type: string }) => record.type)).toEqual(['launch', 'pageHide', 'pageShow'])
    expect(batch.records[2].data).toEqual(page)
    expect(batch.deviceId).toBe(localStorage.getItem('__DC_STAT_UUID'))
  })
})
