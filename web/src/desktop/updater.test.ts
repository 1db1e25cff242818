import { afterEach, describe, expect, it } from 'vitest'
import { installFakeShell } from './fakeShell'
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
