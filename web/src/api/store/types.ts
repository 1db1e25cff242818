/** Money in the account figures is in cents; the credit limit is yuan as entered. */
export interface PartyIdentity {
  business_name: string
  business_no: string
  bank_name: string
  bank_accno: string
}

export interface CustomerAccount {
  initial_arrears: number
  current_arrears: number
  arrears_balance: number
  stored_balance: number
  gift_balance: number
  available_balance: number
  points_balance: number
  total_opend: number
  total_settled: number
  total_recharge: number
}

export type SupplierAccount = Pick<CustomerAccount, 'initial_arrears' | 'current_arrears' | 'arrears_balance'>

interface PartyFields {
  _id?: string
  name: string
  code: string
  /** An older number some records carry; screens show `code`, else `no`. */
  no?: string
  contact: string
  telephone: string
  address: string
  regions: string[]
  regioncode: string
  state: number
  imgs: string[]
  img?: string
  remark: string
  max_debt_amount: number | ''
  show_identity: boolean
  identity: PartyIdentity
  create_time?: number
}

/** 0 标准售价, 1-3 the price levels, 9 自定义. */
export type SaleGrade = 0 | 1 | 2 | 3 | 9

export interface Customer extends PartyFields {
  cate_ids: string[]
  cate_names: string[]
  area_ids: string[]
  area_names: string[]
  create_mid: string
  sale_grade: SaleGrade
  /** Where deliveries go, picked on a map. */
  localtion?: BizInfo['localtion']
  /** Discount in 折 (10 = none). */
  sale_discount_rate: number
  qq: string
  weixin: string
  email: string
  postal: string
  /** Kept by the cloud. */
  tags?: string[]
  tag_ids?: string[]
  create_uname?: string
  account?: CustomerAccount
}

export interface Supplier extends PartyFields {
  sale_mid: string
  account?: SupplierAccount
}

/** The party snapshot a document copies; not updated when the party changes. */
export interface BizInfo {
  _id: string
  name: string
  contact: string
  telephone: string
  address: string
  regions: string[]
  regioncode: string
  localtion?: { latitude: number; longitude: number; address: string; name: string }
  sale_grade?: SaleGrade
  sale_discount_rate?: number
}

const emptyIdentity = (): PartyIdentity => ({ business_name: '', business_no: '', bank_name: '', bank_accno: '' })

const partyDefaults = () => ({
  name: '',
  code: '',
  contact: '',
  telephone: '',
  address: '',
  regions: [],
  regioncode: '',
  state: 1,
  imgs: [],
  remark: '',
  max_debt_amount: '' as const,
  show_identity: false,
  identity: emptyIdentity(),
})

export const newCustomer = (): Customer => ({
  ...partyDefaults(),
  cate_ids: [],
  cate_names: [],
  area_ids: [],
  area_names: [],
  create_mid: '',
  sale_grade: 0,
  sale_discount_rate: 10,
  qq: '',
  weixin: '',
  email: '',
  postal: '',
})

export const newSupplier = (): Supplier => ({ ...partyDefaults(), sale_mid: '' })
