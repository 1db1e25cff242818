import { describe, expect, it } from 'vitest'
import { Schema } from 'b-validate'
import { addressRules, emptyAddress, fillFromText, savedAddress, type AddressForm } from './addressForm'

/** The first message of each field that breaks a rule, as the form would show them. */
function problems(changes: Partial<AddressForm>): string[] {
  const form = { ...emptyAddress(), contact: '王五', regions: ['湖北省'], regioncode: '420100', address: '路1号', ...changes }
  let found: string[] = []
  // The form gives each rule the type of its field, as here.
  const typed = Object.fromEntries(
    Object.entries(addressRules(form)).map(([field, rules]) => [field, rules.map((rule) => ({ type: 'string', ...rule }))]),
  )
  new Schema(typed as never, { first: false } as never).validate(form, (errors: Record<string, { message: string }> | null) => {
    found = Object.values(errors ?? {}).map((error) => error.message)
  })
  return found
}

describe('the sender address form', () => {
  it.each([
    { what: 'a fixed line alone', changes: { telephone: '027-12345678' }, messages: [] },
    { what: 'a mobile alone', changes: { mobile: '13812345678' }, messages: [] },
    { what: 'no number', changes: {}, messages: ['手机号或电话号必填一个', '电话号码或手机号必填一个'] },
    { what: 'a 10-digit mobile', changes: { mobile: '1381234567' }, messages: ['请填写正确的手机号'] },
    { what: 'a fixed line starting with 0', changes: { telephone: '027-01234567' }, messages: ['请填写正确的电话号码'] },
    { what: 'no contact', changes: { mobile: '13812345678', contact: '' }, messages: ['请填写联系人名称'] },
    { what: 'no region', changes: { mobile: '13812345678', regioncode: '' }, messages: ['请选择所在地区'] },
  ])('$what', ({ changes, messages }) => {
    expect(problems(changes)).toEqual(messages)
  })

  it('takes a recognised text and saves the full address', () => {
    const form = emptyAddress()
    fillFromText(form, {
      name: '李四',
      mobile: '13900000000',
      phone: '0571-8888888',
      zip_code: '',
      province: '浙江省',
      city: '杭州市',
      area: '西湖区',
      details: '文三路1号',
      code: '330106',
    })
    expect(savedAddress(form)).toMatchObject({
      contact: '李四',
      mobile: '13900000000',
      telephone: '0571-8888888',
      regioncode: '330106',
      addressfull: '浙江省 杭州市 西湖区 文三路1号',
    })
  })
})
