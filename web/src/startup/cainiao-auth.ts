import { thridpartyApi } from '@/api/extends/thridparty'

/** The query of a page address: the part between "?" and "#". */
export function pageQuery(href: string): URLSearchParams {
  const start = href.indexOf('?')
  if (start < 0) return new URLSearchParams()
  const end = href.indexOf('#', start)
  return new URLSearchParams(href.slice(start + 1, end < 0 ? undefined : end))
}

/** The logistics platform sends the merchant back here after authorising this client. */
export const handleCainiaoAuthCallback = {
  async launch(): Promise<void> {
    const query = pageQuery(window.location.href)
    if (query.get('from') !== 'cainiaoAuth') return
    const data = { appkey: query.get('appkey'), accessCode: query.get('accessCode'), ext: query.get('ext') }
    try {
      await thridpartyApi.doCallbackByCainiao({ data })
      window.alert('菜鸟应用授权成功，关闭提示后，请刷新页面')
    } catch (error) {
      // Only an error carries a text to show; anything else thrown reads as the plain failure.
      window.alert((error instanceof Error && error.message) || '授权失败')
    }
    window.close()
  },
}
