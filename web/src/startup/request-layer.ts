import type { Router } from 'vue-router'
import { setSessionLostHandlers, uniTransport, type SessionLostHandlers } from '@/http'
import { installUni } from '@/uni'
import { useUserStore } from '@/stores/user'

const LOGIN_PATH = '/login'
const NO_MEMBERSHIP_PATH = '/result/error/403'

/** A lost session signs out and goes to sign-in, which comes back to the page afterwards. */
export function sessionLostHandlers(router: Router): SessionLostHandlers {
  return {
    sessionLost() {
      useUserStore().resetToken()
      const { path } = router.currentRoute.value
      void router.replace(path === LOGIN_PATH ? LOGIN_PATH : { path: LOGIN_PATH, query: { redirect: path } })
    },
    membershipLost() {
      void router.replace(NO_MEMBERSHIP_PATH)
    },
  }
}

/** Connects the global `uni` object and the request layer's session handling. */
export function startRequestLayer(router: Router): void {
  installUni(uniTransport)
  setSessionLostHandlers(sessionLostHandlers(router))
}
