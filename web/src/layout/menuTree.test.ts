import { describe, expect, it } from 'vitest'
import type { RouteRecordRaw } from 'vue-router'
import { menuEntry, topEntryOf, visibleTree } from './menuTree'

const node = (path: string, meta: RouteRecordRaw['meta'] = {}, children?: RouteRecordRaw[]) =>
  ({ path, meta, children }) as RouteRecordRaw

describe('visible tree', () => {
  it('keeps only nodes marked hidden false, at every level', () => {
    const tree = visibleTree([
      node('/a', { hidden: false }, [node('/a/1', { hidden: false }), node('/a/2'), node('/a/3', { hidden: true })]),
      node('/b'),
    ])
    expect(tree.map((n) => n.path)).toEqual(['/a'])
    expect(tree[0].children!.map((n) => n.path)).toEqual(['/a/1'])
  })
})

describe('menu entries', () => {
  it('renders a parent with one showing child as that child', () => {
    const entry = menuEntry(
      node('/sales', { hidden: false, icon: 'icon-p' }, [
        node('/sales/list', { hidden: false, title: '销售单' }),
        node('/sales/x'),
      ]),
    )
    expect(entry).toEqual({
      kind: 'item',
      key: '/sales/list',
      title: '销售单',
      icon: expect.objectContaining({ path: '/sales' }),
    })
  })

  it.each([
    ['two showing children', node('/p', { hidden: false }, [node('/p/1', { hidden: false }), node('/p/2', { hidden: false })])],
    ['alwaysShow', node('/p', { hidden: false, alwaysShow: true }, [node('/p/1', { hidden: false })])],
    [
      'a child with children',
      node('/p', { hidden: false }, [node('/p/1', { hidden: false }, [node('/p/1/a', { hidden: false })])]),
    ],
  ])('renders a sub-menu for %s', (_, parent) => {
    expect(menuEntry(parent).kind).toBe('sub')
  })

  it('renders nothing for a hidden node and an item for a node without children', () => {
    expect(menuEntry(node('/h', { hidden: true })).kind).toBe('none')
    expect(menuEntry(node('/top', { title: '顶部' }))).toMatchObject({ kind: 'item', key: '/top', title: '顶部' })
  })
})

describe('current top entry', () => {
  it('is the first top-level entry holding the path', () => {
    const tree = [node('/a', {}, [node('/a/x')]), node('/b', {}, [node('/b/y', {}, [node('/b/y/z')])])]
    expect(topEntryOf(tree, '/b/y/z')?.path).toBe('/b')
    expect(topEntryOf(tree, '/none')).toBeUndefined()
  })
})
