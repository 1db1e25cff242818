import { computed, onBeforeUnmount, ref } from 'vue'
import { Message } from '@arco-design/web-vue'
import { identityApi, type SmsCodeParams } from '@/api/identity'

const SECONDS = 60

/** The send button's text: a countdown after each send, the button stays usable. */
export function useSmsCountdown() {
  const left = ref(0)
  let timer: number | undefined

  function stop() {
    window.clearInterval(timer)
    left.value = 0
  }

  function start() {
    stop()
    left.value = SECONDS
    timer = window.setInterval(() => {
      left.value--
      if (left.value <= 0) stop()
    }, 1000)
  }

  onBeforeUnmount(stop)

  const text = computed(() => (left.value > 0 ? `重新发送(${left.value})` : '发送短信验证码'))
  return { text, start, stop }
}

export type SmsSendOutcome = 'sent' | 'captcha-required' | 'test-mode' | 'failed'

/**
 * Asks the identity service for an SMS code. In test mode the service sends
 * none and the field takes its fixed test code instead.
 */
export async function requestSmsCode(params: SmsCodeParams): Promise<SmsSendOutcome> {
  try {
    await identityApi.sendSmsCode(params)
    Message.info('短信验证码发送成功')
    return 'sent'
  } catch (error) {
    const code = (error as { errCode?: string; code?: string }).errCode ?? (error as { code?: string }).code
    if (code === 'uni-id-captcha-required') return 'captcha-required'
    if (code === 'uni-id-invalid-sms-template-id') {
      Message.info('已启动测试模式,详情【控制台信息】')
      return 'test-mode'
    }
    return 'failed'
  }
}
