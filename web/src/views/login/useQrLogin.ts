import { computed, onScopeDispose, ref, type Ref } from 'vue'
import { loginApi } from '@/api/login'
import { failureText } from '@/utils/failureText'

const POLL_INTERVAL_MS = 1500
const STATE_EXPIRED = -1
const STATE_SIGNED_IN = 9

const STATE_TEXTS: Readonly<Record<number, string>> = {
  0: '打开微信，扫二维码登录',
  1: '已扫描二维码，请确认',
  9: '扫码成功, 请稍候～',
}

/** QR-code sign-in: fetch a code, then poll its scan state while the tab is selected. */
export function useQrLogin(active: Ref<boolean>, onToken: (token: string) => void) {
  const busy = ref(false)
  const qrcode = ref('')
  const state = ref(0)
  const message = ref('')
  const failure = ref('')
  let sceneId = ''
  let timer: ReturnType<typeof setTimeout> | undefined

  const statusText = computed(() => failure.value || STATE_TEXTS[state.value] || message.value)

  function stopPolling() {
    clearTimeout(timer)
    timer = undefined
  }

  async function poll() {
    timer = undefined
    if (!active.value) return
    try {
      const { data } = await loginApi.checkScanWxAppQrCode({ sceneId })
      state.value = data.state
      message.value = data.message ?? ''
      if (data.token) {
        onToken(data.token)
        return
      }
      if (data.state !== STATE_EXPIRED && data.state !== STATE_SIGNED_IN && active.value) {
        stopPolling()
        timer = setTimeout(poll, POLL_INTERVAL_MS)
      }
    } catch {
      stopPolling()
    }
  }

  async function load() {
    stopPolling()
    busy.value = true
    failure.value = ''
    try {
      const { data } = await loginApi.createWxAppLoginQrCode()
      qrcode.value = data.qrcode
      sceneId = data.sceneId
      state.value = 0
      busy.value = false
      await poll()
    } catch (error) {
      failure.value = failureText(error, '获取二维码失败')
    }
  }

  onScopeDispose(stopPolling, true)

  return { busy, qrcode, state, statusText, expired: computed(() => state.value === STATE_EXPIRED), load, stopPolling }
}
