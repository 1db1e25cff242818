import type { RecognisedAddress } from '@/components/PvAddressParser/recognise'
import type { ImportDescriptor } from '@/components/PvImportModal/types'
import type { Customer, Supplier } from '@/api/store/types'

type PartyAddressFields = Pick<Customer, 'name' | 'contact' | 'telephone' | 'regions' | 'regioncode' | 'address'>

const telephoneOf = (address: RecognisedAddress) => address.mobile || address.phone

/** Customers keep four region parts and the address as the four joined by single blanks. */
export function customerAddressFields(address: RecognisedAddress): PartyAddressFields {
  const regions = [address.province, address.city, address.area, address.details]
  return {
    name: address.name,
    contact: address.name,
    telephone: telephoneOf(address),
    regions,
    regioncode: address.code,
    address: regions.join(' '),
  }
}

/** Suppliers keep three region parts; the recogniser answers the detail part as their address. */
export function supplierAddressFields(address: RecognisedAddress): PartyAddressFields {
  return {
    name: address.name,
    contact: address.name,
    telephone: telephoneOf(address),
    regions: [address.province, address.city, address.area],
    regioncode: address.code,
    address: address.details,
  }
}

/** A party as the edit dialog copies it: every field but `_id`, and the number shown (`code`, else the older `no`). */
export function editCopy<T extends Customer | Supplier>(record: T): Omit<T, '_id'> {
  const { _id, ...fields } = record
  void _id
  return { ...fields, code: record.code || record.no || '' }
}

export const partyNumber = (record: { code?: string; no?: string }) => record.code || record.no || ''

export const SALE_GRADE_OPTIONS = [
  { label: '标准售价', value: 0 },
  { label: '一级售价', value: 1 },
  { label: '二级售价', value: 2 },
  { label: '三级售价', value: 3 },
  { label: '自定义', value: 9 },
] as const

const LIST_GRADE_LABELS: Record<number, string> = { 0: '标准', 1: '一级', 2: '二级', 3: '三级', 9: '自定义' }
const DETAIL_GRADE_LABELS: Record<number, string> = {
  0: '标准售价',
  1: '一级售价',
  2: '二级售价',
  3: '三级售价',
  9: '自定义售价',
}

export const listGradeLabel = (grade: number | undefined) => LIST_GRADE_LABELS[grade ?? 0] ?? ''
export const detailGradeLabel = (grade: number | undefined) => DETAIL_GRADE_LABELS[grade ?? 0] ?? ''

const IMPORT_GRADES: Record<string, number> = { '': 0, 标准售价: 0, 一级售价: 1, 二级售价: 2, 三级售价: 3 }
const IMPORT_STATES: Record<string, number> = { '': 1, 启用: 1, 停用: 0 }

const cell = (value: unknown) => String(value ?? '').trim()

function lookup(table: Record<string, number>, message: string) {
  return (_header: string, value: unknown) => {
    const text = cell(value)
    if (!Object.hasOwn(table, text)) throw new Error(message)
    return table[text]
  }
}

/** The customer spreadsheet's columns and how each becomes a field. */
export const CUSTOMER_IMPORT_DESCRIPTOR: ImportDescriptor = {
  客户名称: { name: 'name', required: true, message: '客户名称必填' },
  客户编号: { name: 'code' },
  联系人: { name: 'contact' },
  联系电话: { name: 'telephone' },
  联系地址: { name: 'address' },
  分类: { name: 'cate_names' },
  关联业务员: { name: 'sale_name' },
  售价等级: { name: 'sale_grade', formatter: lookup(IMPORT_GRADES, '售价等级不符合规则') },
  信用额度: {
    name: 'max_debt_amount',
    type: 'number',
    message: '信用额度必须为数字',
    formatter: (_header, value) => (cell(value) === '' ? 0 : Number(cell(value))),
  },
  备注: { name: 'remark' },
  状态: { name: 'state', formatter: lookup(IMPORT_STATES, '状态不符合规则') },
}

export interface TreeEntry {
  _id: string
  name: string
  rel_count?: number
  children?: TreeEntry[]
}

export type TreeTab = 'cate' | 'tag'

/** The side tree: one root with an empty id over the tags (named with their counts) or the group tree. */
export function storeTreeNodes(tab: TreeTab, entries: TreeEntry[]): TreeEntry[] {
  const children = tab === 'tag' ? entries.map((tag) => ({ ...tag, name: `${tag.name}(${tag.rel_count ?? 0})` })) : entries
  return [{ _id: '', name: tab === 'tag' ? '全部标签' : '全部分组', children }]
}

/** Choosing a node clears both ids, then sets the one of the active tab. */
export function treeFilter(tab: TreeTab, node: { _id?: string }): { tagId: string; cateId: string } {
  const filter = { tagId: '', cateId: '' }
  filter[tab === 'tag' ? 'tagId' : 'cateId'] = node._id ?? ''
  return filter
}

/** A group assignment holds one group: a second tick is refused and the previous choice stays. */
export function singleTick(previous: string[], next: string[]): { ticked: string[]; refused: boolean } {
  return next.length > 1 ? { ticked: previous, refused: true } : { ticked: next, refused: false }
}
