import { describe, expect, it, vi } from 'vitest'
import { createUuid, getDeviceInfo, randomHex } from './device'
import { getTypeField, getTypeName } from './lookup'
import { isExternal, pathToRouteName } from './route'
import { getFileExt, maskMobile, readClipboard } from './text'
import { cartesianProduct, deepClone, filterNodeTree } from './tree'

describe('texts', () => {
  it.each([
    ['13812345678', '138****5678'],
    [13812345678, '138****5678'],
    ['1381234567', '1381234567'],
    ['138123456789', '138123456789'],
    ['138-1234-567', '138-1234-567'],
    [undefined, ''],
  ])('maskMobile(%j) = %j', (phone, text) => {
    expect(maskMobile(phone)).toBe(text)
  })

  it.each([
    ['photo.JPG', '.JPG'],
    ['archive.tar.gz', '.gz'],
    ['README', ''],
  ])('getFileExt(%j) = %j', (name, ext) => {
    expect(getFileExt(name)).toBe(ext)
  })

  it('escapes clipboard markup and gives nothing when the clipboard refuses', async () => {
    const readText = vi.fn().mockResolvedValue('<b a="1">&</b>')
    vi.stubGlobal('navigator', { clipboard: { readText } })
    expect(await readClipboard()).toBe('&lt;b a=&quot;1&quot;&gt;&amp;&lt;/b&gt;')
    readText.mockRejectedValue(new Error('denied'))
    expect(await readClipboard()).toBeUndefined()
    vi.unstubAllGlobals()
  })
})

describe('lookups', () => {
  const states = [
    { name: '已制单', value: 0, next: '待审核' },
    { name: '已审核', value: 1 },
  ]

  it('finds a name or field by value, and empty text when missing', () => {
    expect(getTypeName(states, 0)).toBe('已制单')
    expect(getTypeField(states, 0, 'value', 'next')).toBe('待审核')
    expect(getTypeField(states, 1, 'value', 'next')).toBe('')
    expect(getTypeName(states, 7)).toBe('')
    expect(getTypeName(states, '0')).toBe('')
    expect(getTypeName(undefined, 0)).toBe('')
    expect(getTypeName(states, '已审核', 'name')).toBe('已审核')
  })
})

describe('trees and lists', () => {
  it('deepClone copies nested objects and arrays', () => {
    const source = { a: [1, { b: 2 }], c: { d: null }, e: 'x' }
    const copy = deepClone(source)
    expect(copy).toEqual(source)
    expect(copy.a).not.toBe(source.a)
    expect(copy.a[1]).not.toBe(source.a[1])
    expect(deepClone(null)).toBeNull()
    expect(deepClone(5)).toBe(5)
  })

  it('cartesianProduct varies the earlier lists slowest', () => {
    expect(
      cartesianProduct([
        ['红', '蓝'],
        ['S', 'M', 'L'],
      ]),
    ).toEqual([
      ['红', 'S'],
      ['红', 'M'],
      ['红', 'L'],
      ['蓝', 'S'],
      ['蓝', 'M'],
      ['蓝', 'L'],
    ])
    expect(cartesianProduct([])).toEqual([[]])
    expect(cartesianProduct([['a'], []])).toEqual([])
  })

  it('filterNodeTree drops failing nodes with their sub-trees and rewrites children in place', () => {
    const grandchild = { id: 4, ok: true }
    const child = { id: 2, ok: true, children: [grandchild, { id: 5, ok: false }] }
    const root = { id: 1, ok: true, children: [child, { id: 3, ok: false, children: [{ id: 6, ok: true }] }] }
    const result = filterNodeTree([root, { id: 7, ok: false }], (n) => n.ok)
    expect(result).toEqual([root])
    expect(result[0]).toBe(root)
    expect(root.children).toEqual([child])
    expect(child.children).toEqual([grandchild])
  })
})

describe('routes', () => {
  it.each([
    ['http://x', true],
    ['https://x', true],
    ['mailto:a@b', true],
    ['tel:123', true],
    ['/https://x', false],
    ['/home', false],
  ])('isExternal(%j) = %s', (path, external) => {
    expect(isExternal(path)).toBe(external)
  })

  it.each([
    ['/sales/orders', 'SalesOrders'],
    ['/sales/orders/ordersList', 'SalesOrdersOrdersList'],
    ['/a-b2c', 'AB2C'],
    ['/stock/goods/batch-list', 'StockGoodsBatchList'],
    ['/ABCdef', 'Abcdef'],
    ['', ''],
    ['https://example.com/a', ''],
    ['/system/menu', 'SystemMenu'],
    ['mailto:office@example.com', ''],
    ['tel:10086', ''],
  ])('pathToRouteName(%j) = %j', (path, name) => {
    expect(pathToRouteName(path)).toBe(name)
  })
})

describe('ids', () => {
  it('creates version-4 UUIDs and hex texts of the asked length', () => {
    expect(createUuid()).toMatch(/^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$/)
    expect(randomHex()).toMatch(/^[0-9a-f]{10}$/)
    expect(randomHex(3)).toMatch(/^[0-9a-f]{3}$/)
  })

  it('keeps one device id of 20 digits in local storage', () => {
    localStorage.removeItem('__DC_STAT_UUID')
    const first = getDeviceInfo()
    expect(first.deviceId).toMatch(/^\d{20}$/)
    expect(localStorage.getItem('__DC_STAT_UUID')).toBe(first.deviceId)
    expect(getDeviceInfo().deviceId).toBe(first.deviceId)
    expect(first.browser).toHaveProperty('name')
  })
})
