import { http } from '@/http'
import type { Answer } from './types'

/** Sends one action to the business cloud function; answers are neither cached nor retried. */
export function send<T = unknown>(action: string, data: object = {}): Answer<T> {
  return http.post<T>(action, data)
}

/** Marks a list or export request as coming from the desktop client. */
export const PC_ORIGIN = { origin: 'pc' } as const

/** Some saves speak the second version of their action. */
export const V2 = { version: 'v2' } as const

/** Every spreadsheet export names the desktop client and the second version. */
export const EXPORT_FLAGS = { ...PC_ORIGIN, ...V2 } as const
