import { describe, expect, it } from 'vitest'
import { contactFromText, emptyContact, receiverProblem } from '@/components/PvBizAddress/contactBlock'
import { editedForm } from './deliverForm'

const complete = {
  ...emptyContact(),
  contact: '张三',
  telephone: '027-1234567',
  regions: ['湖北省'],
  regioncode: '420100',
  address: '路1号',
}

describe('the delivery form', () => {
  it.each([
    { change: { contact: '' }, message: '联系人不能为空' },
    { change: { telephone: '', mobile: '' }, message: '联系电话不能为空' },
    { change: { regions: [] }, message: '请选择所属地区' },
    { change: { address: '' }, message: '联系地址不能为空' },
    { change: { contact: '', regions: [] }, message: '联系人不能为空' },
    { change: {}, message: '' },
  ])('checks the receiver in order: $message', ({ change, message }) => {
    expect(receiverProblem({ ...complete, ...change })).toBe(message)
  })

  it('takes a recognised receiver, whose telephone falls back to the mobile', () => {
    const found = {
      name: '李四',
      mobile: '13900000000',
      phone: '',
      zip_code: '',
      province: '湖北省',
      city: '武汉市',
      area: '',
      details: '路2号',
      code: '420100',
    }
    expect(contactFromText(found, 'telephone')).toMatchObject({ telephone: '13900000000', addressfull: '湖北省 武汉市 路2号' })
    expect(contactFromText({ ...found, mobile: '', phone: '027-1234567' }, 'mobile')).toMatchObject({ mobile: '027-1234567' })
  })

  it('edits only the fields the form shows', () => {
    expect(Object.keys(editedForm({ goods_name: '箱', express_rets: [1], imgs: ['a'] }))).not.toContain('express_rets')
  })
})
