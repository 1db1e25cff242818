import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { ref } from 'vue'
import { http } from '@/http'
import { useQrLogin } from './useQrLogin'

vi.mock('@/http', () => ({ http: { get: vi.fn() } }))

type Scan = { state: number; message?: string; token?: string }

function cloudAnswers(scans: Scan[]) {
  vi.mocked(http.get).mockImplementation(async (path: string) => {
    if (path === 'login/createWxAppLoginQrCode') return { data: { qrcode: 'data:image/png;base64,AA', sceneId: 's-1' } }
    return { data: scans.shift() ?? { state: 0 } }
  })
}

function scanCalls() {
  return vi.mocked(http.get).mock.calls.filter(([path]) => path === 'login/checkScanWxAppQrCode')
}

beforeEach(() => {
  vi.useFakeTimers()
  vi.clearAllMocks()
})
afterEach(() => vi.useRealTimers())

describe('QR-code sign-in', () => {
  it('polls every 1500 ms until the scan hands over a token', async () => {
    cloudAnswers([{ state: 0 }, { state: 1 }, { state: 9, token: 'qr-token' }])
    const onToken = vi.fn()
    const qr = useQrLogin(ref(true), onToken)
    await qr.load()
    expect(qr.statusText.value).toBe('打开微信，扫二维码登录')
    await vi.advanceTimersByTimeAsync(1500)
    expect(qr.statusText.value).toBe('已扫描二维码，请确认')
    await vi.advanceTimersByTimeAsync(1500)
    expect(onToken).toHaveBeenCalledWith('qr-token')
    expect(qr.statusText.value).toBe('扫码成功, 请稍候～')
    await vi.advanceTimersByTimeAsync(6000)
    expect(scanCalls()).toHaveLength(3)
    expect(scanCalls()[0][1]).toEqual({ scene: 'pclogin', sceneId: 's-1' })
  })

  it('stops at an expired code and keeps one timer when the code is fetched again', async () => {
    cloudAnswers([{ state: -1, message: '二维码已过期' }])
    const qr = useQrLogin(ref(true), vi.fn())
    await qr.load()
    expect(qr.expired.value).toBe(true)
    expect(qr.statusText.value).toBe('二维码已过期')
    await vi.advanceTimersByTimeAsync(3000)
    expect(scanCalls()).toHaveLength(1)
    await qr.load()
    await qr.load()
    await vi.advanceTimersByTimeAsync(1500)
    expect(scanCalls()).toHaveLength(4)
  })

  it('stops polling when the tab is left', async () => {
    cloudAnswers([])
    const active = ref(true)
    const qr = useQrLogin(active, vi.fn())
    await qr.load()
    active.value = false
    await vi.advanceTimersByTimeAsync(4500)
    expect(scanCalls()).toHaveLength(1)
  })

  it('keeps the spinner and shows the error when the code cannot be fetched', async () => {
    vi.mocked(http.get).mockRejectedValue(new Error(''))
    const qr = useQrLogin(ref(true), vi.fn())
    await qr.load()
    expect(qr.busy.value).toBe(true)
    expect(qr.statusText.value).toBe('获取二维码失败')
  })
})
