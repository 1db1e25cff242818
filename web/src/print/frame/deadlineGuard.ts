/**
 * The clock behind the checks guarded scripts call. Each request sets its
 * limit; between requests any template code that still runs fails at once,
 * unless the frame gives each task of its own a limit (the designer runs
 * scripts whenever the author changes an element).
 */
import { GUARD_NAME } from '../guard/scriptOptions'

let deadline = 0
let templateName = ''
let taskLimitMs = 0

function check() {
  if (!deadline && taskLimitMs) {
    deadline = performance.now() + taskLimitMs
    setTimeout(() => (deadline = 0))
  }
  if (performance.now() > deadline) throw new Error('模板脚本超时：' + templateName)
}

/** `perTaskMs`: how long scripts run by one task outside a request may take. */
export function installDeadline(perTaskMs = 0) {
  taskLimitMs = perTaskMs
  Object.defineProperty(window, GUARD_NAME, { value: check, writable: false, configurable: false })
}

export async function withDeadline<T>(name: string, limitMs: number, work: () => T | Promise<T>): Promise<T> {
  templateName = name
  deadline = performance.now() + limitMs
  try {
    return await work()
  } finally {
    deadline = 0
  }
}
