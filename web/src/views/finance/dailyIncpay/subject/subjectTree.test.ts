import { describe, expect, it } from 'vitest'
import type { AnyRecord } from '@/api/types'
import { filterByName } from './subjectTree'

const TREE = [
  {
    _id: 'a',
    name: '销售费用',
    children: [
      { _id: 'a1', name: '运费' },
      { _id: 'a2', name: '油费' },
    ],
  },
  { _id: 'b', name: '管理费用', children: [{ _id: 'b1', name: '房租' }] },
  { _id: 'c', name: '其他收入' },
]

/** Ids as nested lists: a node with children is [id, [children]]. */
const shape = (nodes: AnyRecord[]): unknown[] =>
  nodes.map((node) => (node.children ? [node._id, shape(node.children)] : node._id))

describe('the subject name box', () => {
  it.each([
    ['empty: the whole tree', '', [['a', ['a1', 'a2']], ['b', ['b1']], 'c']],
    ['a parent keeps its whole branch', '管理', [['b', ['b1']]]],
    ['a child keeps the path to it only', '运', [['a', ['a1']]]],
    [
      'across parents',
      '费',
      [
        ['a', ['a1', 'a2']],
        ['b', ['b1']],
      ],
    ],
    ['nothing found', '工资', []],
  ])('%s', (_name, keyword, expected) => {
    expect(shape(filterByName(TREE, keyword))).toEqual(expected)
  })
})
