import { beforeAll, describe, expect, it } from 'vitest'
import { recogniseAddress, toRecognisedAddress } from './recognise'

describe('address recognition', () => {
  // The first call loads the parser and its tables.
  beforeAll(() => recogniseAddress('张三').then(() => undefined))

  it.each([
    [
      '张三 13812345678 浙江省杭州市西湖区文三路100号',
      {
        name: '张三',
        mobile: '13812345678',
        phone: '',
        province: '浙江省',
        city: '杭州市',
        area: '西湖区',
        details: '文三路100号',
        code: '330106',
      },
    ],
    [
      '李四 0571-88886666 杭州市临平区南苑街道藕花洲大街1号 310000',
      {
        name: '李四',
        mobile: '',
        phone: '057188886666',
        zip_code: '310000',
        province: '浙江省',
        area: '临平区',
        details: '南苑街道藕花洲大街1号',
        code: '330113',
      },
    ],
    [
      '王五，13900001111，北京市朝阳区建国路88号 A&B座',
      { name: '王五', mobile: '13900001111', province: '北京市', area: '朝阳区', details: '建国路88号A&B座', code: '110105' },
    ],
    [
      '赵六 13711112222 广东省东莞市南城街道鸿福路1号',
      { name: '赵六', province: '广东省', city: '东莞市', area: '', details: '南城街道鸿福路1号', code: '441900' },
    ],
    ['13812349999', { name: '', mobile: '13812349999', phone: '', province: '', details: '', code: '' }],
    ['电话：13812349999', { name: '', mobile: '13812349999', phone: '' }],
    ['座机 0571-88886666', { name: '', mobile: '', phone: '057188886666' }],
    ['单号 213812349999', { name: '', mobile: '', phone: '' }],
  ])('recognises %s', async (text, expected) => {
    expect(await recogniseAddress(text)).toMatchObject(expected)
  })

  it('falls back to the city or province code and adds no guessed street', () => {
    const division = (code: string, name: string, matched = true) => ({
      code,
      name,
      sourceName: name,
      confidence: 1,
      matched,
      inferred: !matched,
    })
    const base = { candidateId: '1', rank: 1, confidence: 1, scoreReasons: [], warnings: [] }
    expect(
      toRecognisedAddress({
        ...base,
        province: division('33', '浙江省'),
        city: division('3301', '杭州市'),
        street: division('330113001', '临平街道', false),
        detail: '某路1号',
      }),
    ).toMatchObject({ code: '330100', area: '', details: '某路1号' })
    expect(toRecognisedAddress({ ...base, province: division('33', '浙江省') }).code).toBe('330000')
    expect(toRecognisedAddress(undefined)).toMatchObject({ code: '', name: '', details: '' })
  })
})
