/** Runs requests so that only the last one started is answered: a superseded keyword's rows are dropped. */
export function useLatestRequest() {
  let latest = 0
  return async function run<T>(request: () => Promise<T>): Promise<{ current: boolean; value: T }> {
    const ticket = ++latest
    const value = await request()
    return { current: ticket === latest, value }
  }
}
