/**
 * The desktop shell injects `window.__desktopShell` into the top frame of its
 * pages; every native command goes through its `invoke`, which rejects with
 * the shell's error text.
 */
export interface DesktopShell {
  invoke(cmd: string, args?: unknown, options?: { headers?: Record<string, string> }): Promise<unknown>
  callback(fn: (payload: any) => void, once?: boolean): number
  uncallback(id: number): void
  label: string
}

declare global {
  interface Window {
    __desktopShell?: DesktopShell
  }
}

export const UNSUPPORTED = '该环境不支持'

export function isDesktopShell(): boolean {
  return typeof window !== 'undefined' && !!window.__desktopShell
}

function shell(): DesktopShell {
  const found = window.__desktopShell
  if (!found) throw new Error(UNSUPPORTED)
  return found
}

/** Runs a native command; a refusal becomes an Error with the shell's text. */
export async function invoke<T = unknown>(cmd: string, args?: unknown, headers?: Record<string, string>): Promise<T> {
  try {
    return (await shell().invoke(cmd, args ?? {}, headers ? { headers } : undefined)) as T
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error))
  }
}

/** A callback the native side can call, as the id commands take. */
export function registerCallback(fn: (payload: any) => void, once = false): number {
  return shell().callback(fn, once)
}

export function unregisterCallback(id: number) {
  shell().uncallback(id)
}

export function currentLabel(): string {
  return shell().label
}
