import { describe, expect, it } from 'vitest'
import { filterTreeByName } from './filterByName'

const tree: any[] = [
  {
    _id: '1',
    name: '饮料',
    children: [
      { _id: '11', name: '果汁' },
      { _id: '12', name: '茶饮' },
    ],
  },
  { _id: '2', name: '零食', children: [{ _id: '21', name: '果干', children: [{ _id: '211', name: '芒果干' }] }] },
]

describe('category search', () => {
  const shape = (nodes: any[]): unknown[] => nodes.map((n) => (n.children?.length ? [n.name, shape(n.children)] : n.name))

  it.each([
    [
      '',
      [
        ['饮料', ['果汁', '茶饮']],
        ['零食', [['果干', ['芒果干']]]],
      ],
    ],
    ['饮料', [['饮料', ['果汁', '茶饮']]]],
    [
      '果',
      [
        ['饮料', ['果汁']],
        ['零食', [['果干', ['芒果干']]]],
      ],
    ],
    ['芒果', [['零食', [['果干', ['芒果干']]]]]],
    ['咖啡', []],
  ])('%s keeps %j', (text, expected) => {
    expect(shape(filterTreeByName(tree, text))).toEqual(expected)
  })

  it('keeps the whole sub-tree of a match and leaves the cache untouched', () => {
    expect(filterTreeByName(tree, '零食')[0]).toBe(tree[1])
    filterTreeByName(tree, '芒果')
    expect(tree[1].children[0].children).toHaveLength(1)
    expect(tree[0].children).toHaveLength(2)
  })
})
