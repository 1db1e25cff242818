import type { DivisionResult, ParseCandidateResult } from 'address-smart-parse'

export interface RecognisedAddress {
  name: string
  mobile: string
  phone: string
  zip_code: string
  province: string
  city: string
  area: string
  /** The street and the rest of the address. */
  details: string
  /** Six-digit code of the most precise region found. */
  code: string
}

const MOBILE = /^1\d{10}$/

const sixDigits = (code: string) => (code.length >= 6 ? code.slice(0, 6) : code.padEnd(6, '0'))

const found = (division: DivisionResult | undefined) => (division?.matched || division?.inferred ? division : undefined)

/** The parser's first-ranked candidate in the fields the forms read. */
export function toRecognisedAddress(candidate: ParseCandidateResult | undefined): RecognisedAddress {
  const phone = candidate?.phone ?? ''
  const province = found(candidate?.province)
  const city = found(candidate?.city)
  // A city without districts (东莞) is answered as its own district.
  const county = found(candidate?.county)
  const area = county && sixDigits(county.code) !== sixDigits(city?.code ?? '') ? county : undefined
  // A street the parser only guessed is not in the text; it must not be added to it.
  const street = candidate?.street?.matched && !candidate.street.inferred ? candidate.street.name : ''
  const region = area ?? city ?? province
  return {
    name: candidate?.name ?? '',
    mobile: MOBILE.test(phone) ? phone : '',
    phone: MOBILE.test(phone) ? '' : phone,
    zip_code: candidate?.postalCode ?? '',
    province: province?.name ?? '',
    city: city?.name ?? '',
    area: area?.name ?? '',
    details: street + (candidate?.detail ?? ''),
    code: region ? sixDigits(region.code) : '',
  }
}

/** The parser and its region tables load on first use, as a chunk of their own. */
export const loadAddressParser = () => import('./addressParser')

export async function recogniseAddress(text: string): Promise<RecognisedAddress> {
  const { parseAddress } = await loadAddressParser()
  return toRecognisedAddress(parseAddress(text)[0])
}
