import { computed, onBeforeUnmount, ref } from 'vue'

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
