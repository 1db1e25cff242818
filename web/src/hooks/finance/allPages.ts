import type { ListAnswer } from '@/hooks/useTable'

/** The engine's largest page. */
export const LARGEST_PAGE = 1000

/** Every row of a list without a pager: pages of the largest size until the total is reached. */
export async function allPages<T>(fetch: (page: { pageNo: number; pageSize: number }) => Promise<ListAnswer<T>>): Promise<T[]> {
  const rows: T[] = []
  for (let pageNo = 1; ; pageNo++) {
    const { data } = await fetch({ pageNo, pageSize: LARGEST_PAGE })
    const page = Array.isArray(data) ? data : (data?.data ?? [])
    rows.push(...page)
    const total = Array.isArray(data) ? page.length : (data?.total ?? page.length)
    if (page.length < LARGEST_PAGE || rows.length >= total) return rows
  }
}
