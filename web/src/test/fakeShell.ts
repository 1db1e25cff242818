import { vi } from 'vitest'
import type { DesktopShell } from '@/desktop/ipc'

/** A stand-in for the injected shell object, answering commands from a table. */
export function installFakeShell(answers: Record<string, (args: any, options?: any) => unknown>) {
  const callbacks = new Map<number, (payload: unknown) => void>()
  let next = 1
  const invoke = vi.fn(async (cmd: string, args: unknown, options?: unknown) => {
    const answer = answers[cmd]
    if (!answer) throw `${cmd} not allowed by ACL`
    return answer(args, options)
  })
  const shell: DesktopShell = {
    invoke,
    callback: (fn) => {
      callbacks.set(next, fn)
      return next++
    },
    uncallback: (id) => callbacks.delete(id),
    label: 'main',
  }
  window.__desktopShell = shell
  return {
    invoke,
    fire: (id: number, payload: unknown) => callbacks.get(id)?.(payload),
    remove: () => delete window.__desktopShell,
  }
}
