import { describe, expect, it } from 'vitest'
import { newCustomer, newSupplier } from '@/api/store/types'
import type { RecognisedAddress } from '@/components/PvAddressParser/recognise'
import { checkAndMapRows } from '@/components/PvImportModal/importRows'
import { filterByName } from './entryScreen'
import {
  CUSTOMER_IMPORT_DESCRIPTOR,
  customerAddressFields,
  detailGradeLabel,
  editCopy,
  listGradeLabel,
  singleTick,
  storeTreeNodes,
  supplierAddressFields,
  treeFilter,
} from './partyForm'

const recognised = (fields: Partial<RecognisedAddress>): RecognisedAddress => ({
  name: '',
  mobile: '',
  phone: '',
  zip_code: '',
  province: '',
  city: '',
  area: '',
  details: '',
  code: '',
  ...fields,
})

const full = recognised({
  name: '张三',
  mobile: '13812345678',
  province: '浙江省',
  city: '杭州市',
  area: '西湖区',
  details: '文三路100号',
  code: '330106',
})
const phoneOnly = recognised({ phone: '0571-88889999' })

describe('address recognition into the party forms', () => {
  it.each([
    {
      form: 'customer',
      map: customerAddressFields,
      address: full,
      expected: {
        name: '张三',
        contact: '张三',
        telephone: '13812345678',
        regions: ['浙江省', '杭州市', '西湖区', '文三路100号'],
        regioncode: '330106',
        address: '浙江省 杭州市 西湖区 文三路100号',
      },
    },
    {
      form: 'supplier',
      map: supplierAddressFields,
      address: full,
      expected: {
        name: '张三',
        contact: '张三',
        telephone: '13812345678',
        regions: ['浙江省', '杭州市', '西湖区'],
        regioncode: '330106',
        address: '文三路100号',
      },
    },
    {
      form: 'supplier with only a phone number',
      map: supplierAddressFields,
      address: phoneOnly,
      expected: { name: '', contact: '', telephone: '0571-88889999', regions: ['', '', ''], regioncode: '', address: '' },
    },
  ])('$form', ({ map, address, expected }) => {
    expect(map(address)).toEqual(expected)
  })
})

describe('edit copy', () => {
  it.each([
    { code: 'KH000001', no: 'OLD-1', shown: 'KH000001' },
    { code: '', no: 'OLD-1', shown: 'OLD-1' },
    { code: '', no: undefined, shown: '' },
  ])('shows $shown for code "$code" and no "$no", without the id', ({ code, no, shown }) => {
    const copy = editCopy({ ...newCustomer(), _id: 'c1', name: '甲', code, no })
    expect(copy.code).toBe(shown)
    expect(copy).not.toHaveProperty('_id')
    expect(copy.name).toBe('甲')
  })

  it('copies a supplier the same way', () => {
    expect(editCopy({ ...newSupplier(), _id: 's1', code: '', no: 'GY-9' }).code).toBe('GY-9')
  })
})

describe('customer import descriptor', () => {
  const sheet = (cells: Record<string, unknown>) => ({
    headers: Object.keys(cells),
    data: [{ 客户名称: '华为门店', ...cells }],
    rowNumbers: [3],
  })

  it.each([
    { cells: { 售价等级: '一级售价' }, field: 'sale_grade', value: 1 },
    { cells: { 售价等级: '' }, field: 'sale_grade', value: 0 },
    { cells: { 状态: '停用' }, field: 'state', value: 0 },
    { cells: { 状态: '' }, field: 'state', value: 1 },
    { cells: { 信用额度: 5000 }, field: 'max_debt_amount', value: 5000 },
    { cells: { 信用额度: '' }, field: 'max_debt_amount', value: 0 },
    { cells: { 分类: '批发\\华南' }, field: 'cate_names', value: '批发\\华南' },
    { cells: { 客户编号: 1001 }, field: 'code', value: '1001' },
  ])('maps $cells to $field = $value', async ({ cells, field, value }) => {
    const [row] = await checkAndMapRows(sheet(cells), CUSTOMER_IMPORT_DESCRIPTOR)
    expect(row[field]).toEqual(value)
  })

  it.each([
    { cells: { 售价等级: '四级售价' }, message: '数据校验错误：第【3】行，[售价等级]：售价等级不符合规则' },
    { cells: { 状态: '作废' }, message: '数据校验错误：第【3】行，[状态]：状态不符合规则' },
    { cells: { 客户名称: '' }, message: '数据校验错误：第【3】行，[客户名称]：客户名称必填' },
    { cells: { 信用额度: '五千' }, message: '数据校验错误：第【3】行，[信用额度]：信用额度必须为数字' },
  ])('refuses $cells with the row and the column', async ({ cells, message }) => {
    await expect(checkAndMapRows(sheet(cells), CUSTOMER_IMPORT_DESCRIPTOR)).rejects.toThrow(new Error(message))
  })
})

describe('price level labels', () => {
  it.each([
    { grade: 0, list: '标准', detail: '标准售价' },
    { grade: 1, list: '一级', detail: '一级售价' },
    { grade: 3, list: '三级', detail: '三级售价' },
    { grade: 9, list: '自定义', detail: '自定义售价' },
  ])('level $grade reads $list in the list and $detail on the detail page', ({ grade, list, detail }) => {
    expect(listGradeLabel(grade)).toBe(list)
    expect(detailGradeLabel(grade)).toBe(detail)
  })
})

describe('customer tree', () => {
  it('names tags with their counts under the root "全部标签"', () => {
    const [root] = storeTreeNodes('tag', [
      { _id: 't1', name: 'VIP客户', rel_count: 3 },
      { _id: 't2', name: '新客' },
    ])
    expect(root).toMatchObject({ _id: '', name: '全部标签' })
    expect(root.children!.map((tag) => tag.name)).toEqual(['VIP客户(3)', '新客(0)'])
  })

  it('keeps the group tree as it is under "全部分组"', () => {
    const groups = [{ _id: 'g1', name: '批发', children: [{ _id: 'g2', name: '华南' }] }]
    expect(storeTreeNodes('cate', groups)).toEqual([{ _id: '', name: '全部分组', children: groups }])
  })

  it.each([
    { tab: 'tag' as const, id: 't1', filter: { tagId: 't1', cateId: '' } },
    { tab: 'cate' as const, id: 'g1', filter: { tagId: '', cateId: 'g1' } },
    { tab: 'tag' as const, id: '', filter: { tagId: '', cateId: '' } },
    { tab: 'cate' as const, id: undefined, filter: { tagId: '', cateId: '' } },
  ])('choosing $tab node "$id" filters by $filter', ({ tab, id, filter }) => {
    expect(treeFilter(tab, { _id: id })).toEqual(filter)
  })
})

describe('group assignment', () => {
  it.each([
    { previous: [], next: ['g1'], ticked: ['g1'], refused: false },
    { previous: ['g1'], next: ['g1', 'g2'], ticked: ['g1'], refused: true },
    { previous: ['g1'], next: [], ticked: [], refused: false },
  ])('ticking $next after $previous keeps $ticked', ({ previous, next, ticked, refused }) => {
    expect(singleTick(previous, next)).toEqual({ ticked, refused })
  })
})

describe('group and tag name boxes', () => {
  const tree = [
    {
      _id: 'a',
      name: '批发',
      children: [
        { _id: 'a1', name: '华南批发' },
        { _id: 'a2', name: '华北' },
      ],
    },
    { _id: 'b', name: '零售' },
  ]
  it.each([
    { name: '', names: ['批发', '零售'] },
    { name: '华南', names: ['批发'] },
    { name: '零售', names: ['零售'] },
    { name: '无', names: [] },
  ])('"$name" keeps $names', ({ name, names }) => {
    expect(filterByName(tree, name).map((node) => node.name)).toEqual(names)
  })

  it('keeps only the matching branch below a parent that does not match', () => {
    expect(filterByName(tree, '华南')[0].children.map((node: { name: string }) => node.name)).toEqual(['华南批发'])
    expect(tree[0].children).toHaveLength(2)
  })
})
