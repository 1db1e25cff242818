import { describe, expect, it, vi } from 'vitest'
import { allPages, LARGEST_PAGE } from './allPages'

const rows = (from: number, count: number) => Array.from({ length: count }, (_, i) => ({ n: from + i }))

describe('every row of a list without a pager', () => {
  it.each([
    ['one short page', [{ data: rows(0, 7), total: 7 }], 7],
    ['a bare list', [rows(0, 3)], 3],
    [
      'three pages by the total',
      [
        { data: rows(0, LARGEST_PAGE), total: 2001 },
        { data: rows(1000, LARGEST_PAGE), total: 2001 },
        { data: rows(2000, 1), total: 2001 },
      ],
      2001,
    ],
    ['a full last page ends at the total', [{ data: rows(0, LARGEST_PAGE), total: LARGEST_PAGE }], LARGEST_PAGE],
  ])('%s', async (_name, pages, count) => {
    const fetch = vi.fn()
    pages.forEach((page) => fetch.mockResolvedValueOnce({ data: page }))
    const all = await allPages(fetch)
    expect(all).toHaveLength(count)
    expect(fetch).toHaveBeenCalledTimes(pages.length)
    expect(fetch.mock.calls.map(([page]) => page)).toEqual(pages.map((_, i) => ({ pageNo: i + 1, pageSize: LARGEST_PAGE })))
  })
})
