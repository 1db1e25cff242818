import { describe, expect, it } from 'vitest'
import { chooseCarrier, chooseWaybill, emptyTemplate, formOf } from './templateForm'

describe('the express template form', () => {
  it('names the template after the waybill template chosen, over a typed name', () => {
    const form = { ...emptyTemplate(), name: '我的模板' }
    chooseCarrier(form, { code: 'yunda', name: '韵达快递' })
    expect(form).toMatchObject({ cp_code: 'yunda', cp_name: '韵达快递', waybill_type: 1 })
    chooseWaybill(form, { _id: 'w1', name: '韵达标准面单' })
    expect(form).toMatchObject({ name: '韵达标准面单', waybill_type: 'w1', waybill: { _id: 'w1', name: '韵达标准面单' } })
  })

  it('edits a row without its id', () => {
    expect(formOf({ _id: 'x', name: 'A', cp_code: 'ems', sender_address: 'text' })).toEqual({
      ...emptyTemplate(),
      name: 'A',
      cp_code: 'ems',
    })
  })
})
