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

// A mobile number, or a landline with its area code; the digits must stand apart from longer numbers.
const PHONE_NUMBER = /(?<!\d)(1\d{10}|0\d{2,3}-?\d{7,8})(?!\d)/

/** The parser answers nothing for a text without an address: its phone number still counts. */
export function phoneOnly(text: string): RecognisedAddress {
  const number = PHONE_NUMBER.exec(text)?.[1].replace('-', '') ?? ''
  const empty = toRecognisedAddress(undefined)
  return MOBILE.test(number) ? { ...empty, mobile: number } : { ...empty, phone: number }
}

export async function recogniseAddress(text: string): Promise<RecognisedAddress> {
  const { parseAddress } = await loadAddressParser()
  const [candidate] = parseAddress(text)
  return candidate ? toRecognisedAddress(candidate) : phoneOnly(text)
}
