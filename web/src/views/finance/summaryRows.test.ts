import { describe, expect, it, vi } from 'vitest'
import { h } from 'vue'
import SettleOrdersTable from '@/components/SettleOrdersTable/index.vue'
import { settleRowOf } from '@/hooks/finance/settleRows'
import { fakeGateway } from '@/test/fakeGateway'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import FinanceAccountIndex from './account/index.vue'
import UnSettleOrdersTable from './components/UnSettleOrdersTable.vue'

vi.mock('@/utils/permission', () => ({ hasPermission: () => true, isAdmin: () => true, isSelfOrAdmin: () => true }))

const answers: Record<string, unknown[]> = {}
usePageGateway(
  fakeGateway({
    'pelor-app': ({ action }) => {
      const rows = answers[action] ?? []
      return { code: 0, data: { total: rows.length, data: rows } }
    },
  }),
)

const settleRow = (n: number, total: number, settled: number) =>
  settleRowOf(
    { _id: `o${n}`, orders_no: `XS-${n}`, orders_total_money: total, settle_money: settled, unsettle_money: total - settled },
    'sales',
  )

const voucher = (n: number, share: number) => ({
  _id: `r${n}`,
  orders_no: `SK-${n}`,
  orders_type: 'receipt',
  actual_money: share,
  orders_list: [{ orders_id: 'o1', settle_money: share }],
})

const account = (n: number, balance: number) => ({ _id: `a${n}`, name: `账户${n}`, preset: n === 1, balance, state: 1 })

type Case = { table: string; rows: number; mountTable: () => Promise<unknown>; summary?: string[] }

/** Each screen with the table at hand; `summary` is what its 合计 row reads cell by cell, from the first data column. */
const cases: Case[] = [
  {
    table: 'the settle rows, a zero sum left blank',
    rows: 2,
    mountTable: () =>
      mountAsPage({ render: () => h(UnSettleOrdersTable, { datas: [settleRow(1, 30000, 0), settleRow(2, 8880, 0)] }) }),
    summary: ['合计', '', '', '', '388.80', '', '388.80', '', ''],
  },
  {
    table: 'the settle rows without rows',
    rows: 0,
    mountTable: () => mountAsPage({ render: () => h(UnSettleOrdersTable, { datas: [] }) }),
  },
  {
    table: "a document's settlements, summing this document's shares",
    rows: 2,
    mountTable: () => {
      answers['finance/settle/listOrders'] = [voucher(1, 10000), voucher(2, 2550)]
      return mountAsPage({ render: () => h(SettleOrdersTable, { refOrdersId: 'o1', ordersIds: ['r1', 'r2'] }) })
    },
    summary: ['合计', '', '', '', '', '', '125.50', '', ''],
  },
  {
    table: "a document's settlements when there are none",
    rows: 0,
    mountTable: () => mountAsPage({ render: () => h(SettleOrdersTable, { refOrdersId: 'o1', ordersIds: [] }) }),
  },
  {
    table: 'the accounts, summing the balances',
    rows: 2,
    mountTable: () => {
      answers['finance/account/listAccount'] = [account(1, 20000), account(2, -5000)]
      return mountAsPage(FinanceAccountIndex)
    },
    summary: ['合计', '', '150.00', '', '', '', '', ''],
  },
  {
    table: 'the accounts when there are none',
    rows: 0,
    mountTable: () => {
      answers['finance/account/listAccount'] = []
      return mountAsPage(FinanceAccountIndex)
    },
  },
]

describe('the 合计 row of the money tables', () => {
  it.each(cases)('$table', async ({ rows, mountTable, summary }) => {
    await mountTable()
    await vi.waitFor(() => expect(document.querySelectorAll('tbody tr:not(.arco-table-tr-empty)')).toHaveLength(rows))
    const footer = document.querySelector('tfoot')
    if (!summary) return void expect(footer).toBeNull()
    const cells = [...footer!.querySelectorAll('td')].map((td) => td.textContent?.trim())
    // A check box column, where the table has one, stays empty on this row.
    expect(cells.slice(-summary.length)).toEqual(summary)
    expect(cells.slice(0, -summary.length).every((text) => text === '')).toBe(true)
    expect(footer!.querySelectorAll('button, a, input, .arco-tag')).toHaveLength(0)
  })
})
