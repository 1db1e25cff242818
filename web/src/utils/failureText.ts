/**
 * The text a screen shows for a failure: the error's own message, else the
 * screen's fallback. Refusals from the cloud carry the cloud's message.
 */
export function failureText(error: unknown, fallback = ''): string {
  if (error instanceof Error) return error.message || fallback
  if (error === null || error === undefined || error === '') return fallback
  return String(error)
}
