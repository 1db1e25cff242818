/** The contact blocks of delivery: receivers, senders and sender addresses. */
import type { RecognisedAddress } from '@/components/PvAddressParser/recognise'

export interface ContactBlock {
  name: string
  contact: string
  telephone: string
  mobile: string
  regions: string[]
  regioncode: string
  address: string
  addressfull: string
}

export const emptyContact = (): ContactBlock => ({
  name: '',
  contact: '',
  telephone: '',
  mobile: '',
  regions: [],
  regioncode: '',
  address: '',
  addressfull: '',
})

/** The regions joined by a space, a space, then the street address. */
export const addressFull = (regions: string[], address: string) => [...regions.filter(Boolean), address].filter(Boolean).join(' ')

/**
 * A recognised text as a contact block. A receiver's telephone falls back to
 * the mobile number, a sender's mobile to the telephone.
 */
export function contactFromText(found: RecognisedAddress, fallback: 'telephone' | 'mobile' | 'none'): Partial<ContactBlock> {
  const regions = [found.province, found.city, found.area].filter(Boolean)
  const address = found.details
  return {
    contact: found.name,
    mobile: fallback === 'mobile' ? found.mobile || found.phone : found.mobile,
    telephone: fallback === 'telephone' ? found.phone || found.mobile : found.phone,
    regions,
    regioncode: found.code,
    address,
    addressfull: addressFull(regions, address),
  }
}

/** Why a receiver is incomplete, checked in the form's order; empty when complete. */
export function receiverProblem(block: ContactBlock | undefined): string {
  if (!block) return '请填写收件人信息'
  if (!block.contact) return '联系人不能为空'
  if (!block.telephone && !block.mobile) return '联系电话不能为空'
  if (!block.regions?.length) return '请选择所属地区'
  if (!block.address) return '联系地址不能为空'
  return ''
}
