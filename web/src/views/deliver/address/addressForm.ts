/** The sender address form: its fields, rules and the recognised text it takes. */
import type { FieldRule } from '@arco-design/web-vue'
import { REGEXP_MOBILE, REGEXP_TELEPHONE } from '@/api/regexp'
import { addressFull, contactFromText } from '@/components/PvBizAddress/contactBlock'
import type { RecognisedAddress } from '@/components/PvAddressParser/recognise'

export interface AddressForm {
  contact: string
  mobile: string
  telephone: string
  regions: string[]
  regioncode: string
  address: string
  state: number
}

export const emptyAddress = (): AddressForm => ({
  contact: '',
  mobile: '',
  telephone: '',
  regions: [],
  regioncode: '',
  address: '',
  state: 1,
})

/** One of the two numbers is required; each one given must match its pattern. */
export function addressRules(form: AddressForm): Record<string, FieldRule[]> {
  const number = (field: 'mobile' | 'telephone', pattern: RegExp, wrong: string, neither: string): FieldRule => ({
    validator: (_value, callback) => {
      if (form[field]) return callback(pattern.test(form[field]) ? undefined : wrong)
      callback(form.mobile || form.telephone ? undefined : neither)
    },
  })
  return {
    contact: [{ required: true, message: '请填写联系人名称' }],
    mobile: [number('mobile', REGEXP_MOBILE, '请填写正确的手机号', '手机号或电话号必填一个')],
    telephone: [number('telephone', REGEXP_TELEPHONE, '请填写正确的电话号码', '电话号码或手机号必填一个')],
    regioncode: [{ required: true, message: '请选择所在地区' }],
    address: [{ required: true, message: '请填写详细地址' }],
  }
}

export function fillFromText(form: AddressForm, found: RecognisedAddress): void {
  const { contact, mobile, telephone, regions, regioncode, address } = contactFromText(found, 'none')
  Object.assign(form, { contact, mobile, telephone, regions, regioncode, address })
}

/** What the save sends: the form and its full address. */
export const savedAddress = (form: AddressForm) => ({ ...form, addressfull: addressFull(form.regions, form.address) })
