import { describe, expect, it } from 'vitest'
import { filterDeptTree, treeIds } from './deptFilter'

const tree = [
  {
    _id: 'a',
    name: '销售部',
    state: 1,
    children: [
      { _id: 'a1', name: '华东组', state: 0, children: [] },
      { _id: 'a2', name: '华南组', state: 1, children: [] },
    ],
  },
  { _id: 'b', name: '仓储部', state: 0, children: [{ _id: 'b1', name: '东区仓', state: 1, children: [] }] },
]

const ids = (rows: typeof tree) => treeIds(rows)

describe('department filters on the loaded tree', () => {
  it.each([
    ['no filter keeps everything', { name: '' }, ['a', 'a1', 'a2', 'b', 'b1']],
    ['a name keeps the matches with their ancestors', { name: '华南' }, ['a', 'a2']],
    ['a name matching a parent keeps its sub-tree', { name: '仓储' }, ['b', 'b1']],
    ['a state keeps the ancestors of a matching child', { name: '', state: 1 }, ['a', 'a2', 'b', 'b1']],
    ['state 0 finds disabled nodes at any depth', { name: '', state: 0 }, ['a', 'a1', 'b']],
    ['name and state together', { name: '东', state: 0 }, ['a', 'a1', 'b']],
    ['nothing matching leaves nothing', { name: '财务' }, []],
  ])('%s', (_case, filter, expected) => {
    expect(ids(filterDeptTree(tree, filter))).toEqual(expected)
  })

  it('leaves the loaded tree untouched', () => {
    filterDeptTree(tree, { name: '华南', state: 1 })
    expect(ids(tree)).toEqual(['a', 'a1', 'a2', 'b', 'b1'])
  })
})
