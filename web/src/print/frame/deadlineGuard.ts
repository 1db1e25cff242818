/**
 * The clock behind the checks guarded scripts call. Each request sets its
 * limit; between requests any template code that still runs fails at once.
 */
import { GUARD_NAME } from '../guard/scriptOptions'

let deadline = 0
let templateName = ''

function check() {
  if (performance.now() > deadline) throw new Error('模板脚本超时：' + templateName)
}

export function installDeadline() {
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
