import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { http } from '@/http'
import { handleCainiaoAuthCallback, pageQuery } from './cainiao-auth'

vi.mock('@/http', () => ({ http: { post: vi.fn() } }))

function openAt(href: string) {
  window.history.replaceState(null, '', href)
}

beforeEach(() => {
  vi.clearAllMocks()
  vi.stubGlobal('alert', vi.fn())
  vi.stubGlobal('close', vi.fn())
})
afterEach(() => vi.unstubAllGlobals())

describe('pageQuery', () => {
  it('reads only the part between "?" and "#"', () => {
    const query = pageQuery('http://h/pc2/index.html?from=cainiaoAuth&appkey=123456#/login?from=other')
    expect(query.get('from')).toBe('cainiaoAuth')
    expect(query.get('appkey')).toBe('123456')
  })
})

describe('handleCainiaoAuthCallback.launch', () => {
  const callback = '/pc2/index.html?from=cainiaoAuth&appkey=123456&accessCode=ac-1&ext=state-9#/login'

  it('posts the callback, then alerts success and closes the window', async () => {
    openAt(callback)
    vi.mocked(http.post).mockResolvedValue({ code: 0, data: {} })
    await handleCainiaoAuthCallback.launch()
    expect(http.post).toHaveBeenCalledWith('extends/thridparty/doCallbackByCainiao', {
      data: { appkey: '123456', accessCode: 'ac-1', ext: 'state-9' },
    })
    expect(window.alert).toHaveBeenCalledWith('菜鸟应用授权成功，关闭提示后，请刷新页面')
    expect(window.close).toHaveBeenCalled()
  })

  it.each([
    [new Error('授权码已失效'), '授权码已失效'],
    [new Error(''), '授权失败'],
    ['not an error', '授权失败'],
  ])('alerts the failure %j and still closes the window', async (failure, text) => {
    openAt(callback)
    vi.mocked(http.post).mockRejectedValue(failure)
    await handleCainiaoAuthCallback.launch()
    expect(window.alert).toHaveBeenCalledWith(text)
    expect(window.close).toHaveBeenCalled()
  })

  it('does nothing for another "from"', async () => {
    openAt('/index.html?from=other#/login')
    await handleCainiaoAuthCallback.launch()
    expect(http.post).not.toHaveBeenCalled()
    expect(window.close).not.toHaveBeenCalled()
  })
})
