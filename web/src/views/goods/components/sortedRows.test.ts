import { describe, expect, it } from 'vitest'
import { sortedByDrop } from './sortedRows'

describe('dropping a row', () => {
  const rows = [
    { _id: 'a', sort: 0 },
    { _id: 'b', sort: 5 },
    { _id: 'c', sort: 9 },
  ]
  it.each([
    ['the third to the top', 2, 0, ['c', 'a', 'b']],
    ['the first to the end', 0, 2, ['b', 'c', 'a']],
    ['a row onto itself', 1, 1, ['a', 'b', 'c']],
  ])('%s sorts from 10 in the new order', (_case, from, to, order) => {
    const dropped = sortedByDrop(rows, from, to)
    expect(dropped.map((row) => [row._id, row.sort])).toEqual(order.map((id, index) => [id, index + 10]))
  })
})
