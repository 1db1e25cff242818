import { describe, expect, it } from 'vitest'
import { sandboxedFrame } from './frameElement'

describe('the sandboxed frame', () => {
  it('tells whoever waits for it to load that it was disposed first', async () => {
    const host = document.createElement('div')
    const frame = sandboxedFrame('render', 'print-frame', () => host, {})
    const opening = frame.open()
    frame.dispose()
    await expect(opening).rejects.toThrow('打印组件已关闭')
    expect(host.querySelector('iframe')).toBeNull()
    expect(frame.exists()).toBe(false)
  })
})
