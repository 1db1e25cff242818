// Session failures the request layer has answered on this page. Callers that
// swallow request errors (the route store) hide them; the guard compares the
// count around its loading to notice one all the same.
let count = 0

export function countSessionFailure(): void {
  count += 1
}

export function sessionFailureCount(): number {
  return count
}
