import { describe, expect, it } from 'vitest'
import type { AnyRecord, Answer, Rows } from '@/api/types'
import { expectRefusal } from './session'

export interface ListSearch {
  keyword: string
  pageNo?: number
  pageSize?: number
}

/** One master-data entity as its screen drives it through the request module. */
export interface EntityCase {
  entity: string
  /** A valid record, each call a new one where fields must be unique; its `name` is replaced by the test. */
  record: AnyRecord | ((serial: number) => AnyRecord)
  save(data: AnyRecord, id: string): Answer<string>
  list(search: ListSearch): Answer<Rows>
  read?(id: string): Answer<AnyRecord>
  remove(id: string): Answer<unknown>
  /** What a save without a name is refused with. */
  nameRequired: string
  /** What acting on a deleted entry is refused with. */
  missing: string
  /** The screen pages its list and reads {data, total}. */
  paged: boolean
  /** The keyword narrows the list (tree screens may list everything). */
  searchable: boolean
}

/** The rows of a list answer, tree nodes flattened. */
export function rowsOf(data: Rows | undefined): AnyRecord[] {
  const rows = Array.isArray(data) ? data : (data?.data ?? [])
  return rows.flatMap((row) => [row, ...rowsOf(row.children)])
}

function expectListShape(data: Rows, paged: boolean): void {
  if (paged) expect(data).toEqual({ data: expect.any(Array), total: expect.any(Number) })
  else expect(Array.isArray(data)).toBe(true)
}

/** Create, edit, read, search, page and delete through the module, and the refusals the dialogs show. */
export function describeEntity(entry: EntityCase): void {
  const { entity, record } = entry
  let serial = 0
  const named = (name: string) => ({ ...(typeof record === 'function' ? record(++serial) : record), name })

  describe(entity, () => {
    it('saves a new entry and answers its _id, saves an edit under the same _id and finds it', async () => {
      const draft = named('契约甲')
      const created = await entry.save(draft, '')
      expect(created.data).toEqual(expect.stringMatching(/.+/))
      const id = created.data
      expect((await entry.save({ ...draft, name: '契约乙' }, id)).data).toBe(id)
      if (entry.read) expect((await entry.read(id)).data).toMatchObject({ _id: id, name: '契约乙' })

      const found = (await entry.list({ keyword: '契约乙', ...(entry.paged ? { pageNo: 1, pageSize: 20 } : {}) })).data
      expectListShape(found, entry.paged)
      const rows = rowsOf(found)
      expect(rows.filter((row) => row._id === id)).toEqual([expect.objectContaining({ name: '契约乙' })])
      if (entry.searchable) expect(rows.every((row) => String(row.name).includes('契约乙'))).toBe(true)
      if (entry.paged) expect((found as { total: number }).total).toBe(entry.searchable ? 1 : rows.length)

      await entry.remove(id)
      expect(rowsOf((await entry.list({ keyword: '契约乙' })).data).some((row) => row._id === id)).toBe(false)
      await expectRefusal(entry.remove(id), entry.missing)
    })

    if (entry.paged && entry.searchable) {
      it('pages the entries that match the keyword', async () => {
        const ids = [(await entry.save(named('分页一'), '')).data, (await entry.save(named('分页二'), '')).data]
        const pages = [
          (await entry.list({ keyword: '分页', pageNo: 1, pageSize: 1 })).data,
          (await entry.list({ keyword: '分页', pageNo: 2, pageSize: 1 })).data,
        ]
        for (const page of pages) expect(page).toEqual({ data: [expect.any(Object)], total: 2 })
        expect(pages.flatMap((page) => rowsOf(page).map((row) => row._id)).sort()).toEqual([...ids].sort())
      })
    }

    it('refuses an entry without a name with the text the dialog shows', async () => {
      await expectRefusal(entry.save(named(''), ''), entry.nameRequired)
    })
  })
}
