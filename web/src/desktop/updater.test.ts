import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import type { VNode } from 'vue'
import { installFakeShell } from '@/test/fakeShell'
import { checkAppUpdate, createProgress, installUpdate } from './updater'

let fake: ReturnType<typeof installFakeShell> | undefined
afterEach(() => fake?.remove())

describe('update progress', () => {
  it('is a two-decimal fraction of the announced size', () => {
    const progress = createProgress()
    progress.onEvent({ event: 'Started', data: { contentLength: 300 } })
    expect(progress.onEvent({ event: 'Progress', data: { chunkLength: 100 } })).toBe(0.33)
  })

  it('stays 0 without a size', () => {
    const progress = createProgress()
    progress.onEvent({ event: 'Started', data: {} })
    expect(progress.onEvent({ event: 'Progress', data: { chunkLength: 100 } })).toBe(0)
  })
})

describe('installing', () => {
  it('passes a progress channel and the update id', async () => {
    const seen: number[] = []
    fake = installFakeShell({
      'plugin:updater|download_and_install': (args) => {
        fake!.fire(args.onEvent, { event: 'Started', data: { contentLength: 10 } })
        fake!.fire(args.onEvent, { event: 'Progress', data: { chunkLength: 5 } })
        expect(args.rid).toBe(4)
        return null
      },
    })
    await installUpdate({ rid: 4, currentVersion: '1', version: '2' }, (p) => seen.push(p))
    expect(seen).toEqual([0, 0.5])
  })

  it('checks nothing outside the shell and stays silent on failure', async () => {
    await expect(checkAppUpdate()).resolves.toBeUndefined()
    fake = installFakeShell({ 'plugin:updater|check': () => Promise.reject('offline') })
    await expect(checkAppUpdate()).resolves.toBeUndefined()
  })
})

describe('update notification', () => {
  async function offerUpdate(install: () => unknown) {
    const calls: string[] = []
    fake = installFakeShell({
      'plugin:updater|check': () => ({ rid: 1, currentVersion: '2.0.49', version: '2.0.50' }),
      'plugin:updater|download_and_install': install,
      'plugin:process|restart': () => calls.push('restart'),
    })
    const { Notification } = await import('@arco-design/web-vue')
    let config: any
    vi.spyOn(Notification, 'info').mockImplementation((c: any) => ((config = c), {} as never))
    vi.spyOn(Notification, 'success').mockImplementation((c: any) => (calls.push(`success ${c.title}`), {} as never))
    vi.spyOn(Notification, 'remove').mockImplementation(() => undefined)
    await checkAppUpdate()
    expect(config.title).toBe('应用更新通知(版本号：2.0.50)')
    const buttons = (config.content() as VNode).props!
    return { calls, confirm: buttons.onConfirm as () => Promise<void>, cancel: buttons.onCancel as () => void }
  }

  beforeEach(() => vi.useFakeTimers())
  afterEach(() => vi.useRealTimers())

  it('installs, tells so and restarts', async () => {
    const { calls, confirm } = await offerUpdate(() => null)
    await confirm()
    expect(calls).toEqual(['success 更新完成'])
    await vi.runAllTimersAsync()
    expect(calls).toEqual(['success 更新完成', 'restart'])
  })

  it('downloads once when "立即更新" is pressed twice', async () => {
    let installs = 0
    let finish!: () => void
    const download = new Promise<null>((r) => (finish = () => r(null)))
    const { calls, confirm } = await offerUpdate(() => {
      installs += 1
      return download
    })
    const clicks = [confirm(), confirm()]
    finish()
    await Promise.all(clicks)
    expect(installs).toBe(1)
    expect(calls).toEqual(['success 更新完成'])
  })

  it('does not restart when cancelled during the download', async () => {
    let finish!: () => void
    const { calls, confirm, cancel } = await offerUpdate(() => new Promise<null>((r) => (finish = () => r(null))))
    const installing = confirm()
    cancel()
    finish()
    await installing
    await vi.runAllTimersAsync()
    expect(calls).toEqual([])
  })

  it('says so when the installation fails', async () => {
    const { Message } = await import('@arco-design/web-vue')
    const error = vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
    const { calls, confirm } = await offerUpdate(() => Promise.reject('bad signature'))
    await confirm()
    expect(error).toHaveBeenCalledWith('更新应用失败')
    expect(calls).toEqual([])
  })
})
