import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { PrintStatus } from '@/print/types'
import {
  documentCard,
  offersRenew,
  printAll,
  runCard,
  waybillCard,
  type PrintPeers,
  type Waybill,
  type WaybillPrinter,
} from './printCards'

const request = { waybillId: 't1', printerId: 'p1', deviceId: 'D1', channelId: '', senderId: '' }
const waybill = (code: string): Waybill => ({ waybillCode: code, cpCode: 'yunda', cpName: '韵达快递' })

/** A printer of `type` that reports `notices` a while after each job, as the component does. */
function printer(type: string, notices: string[] = []): WaybillPrinter & { jobs: Waybill[][] } {
  const jobs: Waybill[][] = []
  return {
    type,
    jobs,
    doWhenConnected: async () => true,
    getDevice: async (name) => (name === 'D1' ? { name } : null),
    getDevices: async () => [{ name: 'D1', isDefault: true }],
    doPrintWaybill: async (waybills, _options, notify) => {
      jobs.push(waybills)
      notices.forEach((status, i) => setTimeout(() => notify?.({ status }), 100 * (i + 1)))
    },
  }
}

function peers(device: WaybillPrinter, issue: (forceAgain: boolean) => Waybill[] = () => [waybill('Y1')]) {
  const deploy = vi.fn(async (_id: string, r: { forceAgain: boolean }) => issue(r.forceAgain))
  return { printer: async () => device, deploy } satisfies PrintPeers
}

const card = (codes: string[] = []) =>
  documentCard({ ordersId: 'd1', ordersNo: 'FH1', expressRets: codes.map(waybill), state: 1 })

beforeEach(() => vi.useFakeTimers())
afterEach(() => vi.useRealTimers())

describe('the waybill print run', () => {
  it('marks only the waybills a document did not have as new, and a 重取新号 run prints only those', async () => {
    const cards = [card(['Y1'])]
    const device = printer('cn-print')
    const run = peers(device, (again) => (again ? [waybill('Y1'), waybill('Y2')] : [waybill('Y1')]))
    await printAll(cards, run, request, true)
    expect(cards[0].expressRets.map((w) => [w.waybillCode, w.isNew])).toEqual([['Y1', false]])
    cards[0].forceAgain = true
    await runCard(cards[0], run, request, true)
    expect(cards[0].expressRets.map((w) => [w.waybillCode, w.isNew])).toEqual([
      ['Y1', false],
      ['Y2', true],
    ])
    expect(device.jobs.map((job) => job.map((w) => w.waybillCode))).toEqual([['Y1'], ['Y2']])
  })

  it.each([
    { type: 'local', message: '当前打印方式不支持快递面单，请使用菜鸟打印组件' },
    { type: 'cn-print', deviceId: 'gone', message: '未找到打印设备, 请检查打印组件是否启动' },
  ])('refuses $type before any card runs: $message', async ({ type, deviceId, message }) => {
    const run = peers(printer(type))
    expect(await printAll([card()], run, { ...request, deviceId: deviceId ?? 'D1' }, true)).toBe(message)
    expect(run.deploy).not.toHaveBeenCalled()
  })

  it('ends a cloud printer card at its submission and skips it later', async () => {
    const device = printer('cn-cloud-print')
    const run = peers(device)
    const cards = [card()]
    expect(await printAll(cards, run, request, true)).toBe('')
    expect(cards[0]).toMatchObject({
      status: PrintStatus.PRINTING,
      submitted: true,
      loading: false,
      loadingText: '打印任务已提交',
    })
    expect(await printAll(cards, run, request, true)).toBe('打印已全部完成，没有待打印的订单')
    expect(device.jobs).toHaveLength(1)
    expect(await printAll([], run, request, true)).toBe('没有需要打印的订单')
  })

  it('takes progress that arrives after the run moved on', async () => {
    const cards = [card(), documentCard({ ordersId: 'd2', ordersNo: 'FH2', state: 1 })]
    await printAll(cards, peers(printer('cn-print', ['rendered', 'printed'])), request, true)
    expect(cards.map((c) => c.loadingText)).toEqual(['打印任务已提交', '打印任务已提交'])
    await vi.advanceTimersByTimeAsync(100)
    expect(cards[0]).toMatchObject({ status: PrintStatus.RENDERED, loadingText: '打印渲染完成' })
    await vi.advanceTimersByTimeAsync(100)
    expect(cards.map((c) => [c.status, c.loadingText])).toEqual([
      [PrintStatus.PRINTED, '打印完成'],
      [PrintStatus.PRINTED, '打印完成'],
    ])
  })

  it('shows a failure on its card, runs it again next time, and a retry after a failed print', async () => {
    let fail = true
    const run = peers(printer('cn-print', ['failed']), () => {
      if (fail) throw new Error('请先在发货设置中完成菜鸟商家授权')
      return []
    })
    const cards = [card()]
    await printAll(cards, run, request, true)
    expect(cards[0]).toMatchObject({
      status: PrintStatus.FAILED,
      loadingText: '正在获取面单号, 发生错误',
      message: '请先在发货设置中完成菜鸟商家授权',
    })
    fail = false
    await printAll(cards, run, request, true)
    expect(cards[0].message).toBe('获取面单号失败')

    const single = [waybillCard(waybill('Y9'))]
    const device = printer('cn-print', ['failed'])
    await printAll(single, peers(device), request, false)
    await vi.advanceTimersByTimeAsync(100)
    expect(single[0]).toMatchObject({ status: PrintStatus.FAILED, loadingText: '打印失败' })
    await runCard(single[0], peers(device), request, false)
    expect(device.jobs).toHaveLength(2)
  })

  it('offers 重取新号 whenever the document has waybills', () => {
    expect(offersRenew(card(['Y1']))).toBe(true)
    expect(offersRenew(card())).toBe(false)
  })
})
