import type { BizInfo } from '@/api/store/types'
import type { AnyRecord } from '@/api/types'
import type { RecognisedAddress } from '../PvAddressParser/recognise'

/** A recognised address as the delivery contact of a document. */
export function applyRecognised(info: BizInfo, found: RecognisedAddress): void {
  Object.assign(info, {
    contact: found.name,
    telephone: found.mobile || found.phone,
    address: found.details,
    regions: [found.province, found.city, found.area],
    regioncode: found.code,
  })
}

/** A scanned position; a scan without an address keeps the one typed. */
export function applyLocation(info: BizInfo, scan: AnyRecord | undefined): boolean {
  if (!scan) return false
  if (scan.address) info.address = scan.address
  info.localtion = { latitude: scan.latitude, longitude: scan.longitude, address: scan.address ?? '', name: scan.name ?? '' }
  return true
}

/** Messages of a delivery contact that cannot be shipped to; empty when complete. */
export function deliveryProblems(info: Partial<BizInfo> | undefined): string[] {
  const problems: string[] = []
  if (!info?.contact) problems.push('联系人必填')
  if (!info?.telephone) problems.push('联系电话必填')
  if (!info?.regions?.length) problems.push('省市地区必填')
  if (!info?.address) problems.push('详细地址必填')
  return problems
}
