import { vi } from 'vitest'
import { Message, Notification } from '@arco-design/web-vue'
import { createPinia, setActivePinia } from 'pinia'
import { setSessionLostHandlers, uniTransport } from '@/http'
import { installUni } from '@/uni'
import { useUserStore } from '@/stores/user'

interface Account {
  username: string
  password: string
}

/** What the request layer asked for when the session or the membership was lost. */
export const sessionLost = { sessionLost: vi.fn(), membershipLost: vi.fn() }

/**
 * Installs the client's `uni` and signs `account` in through the user store,
 * as the sign-in page does. In Node axios takes its HTTP adapter, so every
 * call runs the client's own request path to the local cloud.
 */
export async function signInAs({ username, password }: Account) {
  installUni(uniTransport)
  setSessionLostHandlers(sessionLost)
  setActivePinia(createPinia())
  const user = useUserStore()
  await user.login({ username, password })
  await user.getInfo()
  return user
}

export const signInAsAdministrator = () => signInAs((globalThis as unknown as { __contractAdmin: Account }).__contractAdmin)

/** The failure texts the request layer showed since the last call, then forgets them. */
export function takeShownFailures(): string[] {
  const shown = [...vi.mocked(Message.error).mock.calls, ...vi.mocked(Notification.error).mock.calls].map(([text]) =>
    String(text),
  )
  vi.mocked(Message.error).mockClear()
  vi.mocked(Notification.error).mockClear()
  return shown
}

/** Expects an action to be refused with `text`, thrown and shown once. */
export async function expectRefusal(answer: Promise<unknown>, text: string): Promise<void> {
  takeShownFailures()
  let thrown: unknown
  await answer.catch((error: unknown) => {
    thrown = error
  })
  if (!(thrown instanceof Error)) throw new Error(`the action was not refused; "${text}" expected`)
  if (thrown.message !== text) throw new Error(`refused with "${thrown.message}", "${text}" expected`)
  const shown = takeShownFailures()
  if (shown.length !== 1 || shown[0] !== text) throw new Error(`shown ${JSON.stringify(shown)}, "${text}" expected`)
}
