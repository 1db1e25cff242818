/**
 * What the client does when the cloud answers that the session or the
 * membership is gone. Start-up sets it: the request layer knows neither the
 * router nor the stores.
 */
export interface SessionLostHandlers {
  /** The session token is no longer valid. */
  sessionLost(): void
  /** The user is no member of the current company. */
  membershipLost(): void
}

let handlers: SessionLostHandlers | undefined

export function setSessionLostHandlers(given: SessionLostHandlers): void {
  handlers = given
}

export function onSessionLost(): void {
  handlers?.sessionLost()
}

export function onMembershipLost(): void {
  handlers?.membershipLost()
}
