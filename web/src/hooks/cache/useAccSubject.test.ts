import { beforeEach, describe, expect, it, vi } from 'vitest'

const api = vi.hoisted(() => ({ listSubject: vi.fn() }))
vi.mock('@/api/finance/subject', () => ({ subjectApi: api }))

const { findSubject, useAccSubject } = await import('./useAccSubject')

const TREE = [
  {
    _id: 'a',
    code: 6601,
    state: 1,
    direction: 'debit',
    children: [
      { _id: 'a1', code: 660101, state: 1 },
      { _id: 'a2', code: 660102, state: 0, children: [{ _id: 'a21', code: 66010201, state: 1 }] },
    ],
  },
  { _id: 'b', code: 6301, state: 0, direction: 'credit' },
]

describe('the shared subject tree', () => {
  beforeEach(() => {
    api.listSubject.mockReset().mockResolvedValue({ data: TREE })
    useAccSubject().clear()
  })

  it('asks for the income and expense tree, keeps disabled top-level subjects and drops disabled ones below', async () => {
    const subjects = useAccSubject()
    await subjects.loadSubject()
    expect(api.listSubject).toHaveBeenCalledWith({ type: 'incomepay', tree: true })
    expect(subjects.subjectList.value.map((s) => s._id)).toEqual(['a', 'b'])
    expect(subjects.subjectList.value[0].children.map((s: { _id: string }) => s._id)).toEqual(['a1'])
    expect(subjects.getSubjectCodes()).toEqual(['6601', '660101', '6301'])
    expect(TREE[0].children).toHaveLength(2)
  })

  it('is one list for every user, filled without a request by a screen', () => {
    useAccSubject().setSubjectList(TREE)
    expect(useAccSubject().subjectList.value).toHaveLength(2)
    expect(findSubject(useAccSubject().subjectList.value, 'a1')?.code).toBe(660101)
    expect(api.listSubject).not.toHaveBeenCalled()
  })
})
