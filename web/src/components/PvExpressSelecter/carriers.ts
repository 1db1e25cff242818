/** The carriers waybills can be taken for; the cloud reads the same table. */
import companies from '../../../../cloud/data/express-companies.json'

export interface Carrier {
  code: string
  name: string
}

export const CARRIERS: readonly Carrier[] = companies

/** With `showMode` "all" every carrier, else those whose code is in use. */
export function offeredCarriers(showMode: string, inUse: string[]): Carrier[] {
  return showMode === 'all' ? [...CARRIERS] : CARRIERS.filter((carrier) => inUse.includes(carrier.code))
}

export const carrierLabel = (carrier: Carrier) => `${carrier.name} (${carrier.code}) `

/** The name a chosen code stands for: the carrier's, else the code as typed. */
export const carrierName = (code: string) => CARRIERS.find((carrier) => carrier.code === code)?.name ?? code
