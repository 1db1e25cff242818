/**
 * Screens and stores hand reactive values; what is kept aside or crosses
 * into a frame must be plain data (a reactive proxy cannot be cloned).
 */
export const plainCopy = <T>(value: T): T => JSON.parse(JSON.stringify(value ?? null))
