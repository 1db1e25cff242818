import { describe, expect, it, vi } from 'vitest'
import { fakeGateway } from '@/test/fakeGateway'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import { setGrantsSource } from '@/utils/permission'
import FinanceDailyIncpayIndex from './index.vue'

const ROWS = [
  { _id: 'v1', orders_no: 'SZ-1', state: 0, create_uid: 'u1' },
  { _id: 'v2', orders_no: 'SZ-2', state: 1, create_uid: 'u1', preset: true },
]

usePageGateway(
  fakeGateway({
    'pelor-app': ({ action }) => ({
      code: 0,
      data: action === 'finance/dailyacc/listOrders' ? { total: ROWS.length, data: ROWS } : { total: 0, data: [] },
    }),
  }),
)

const grant = (permissions: string[]) => setGrantsSource(() => ({ role: 'clerk', roles: ['clerk'], permissions, userId: 'u1' }))

/** Each row's 作废 link: false where it is shown disabled. */
const voidLinks = () =>
  [...document.querySelectorAll('tbody tr')].map((tr) => {
    const link = [...tr.querySelectorAll('.arco-link')].find((a) => a.textContent?.trim() === '作废')
    return link ? !link.classList.contains('arco-link-disabled') : undefined
  })

describe('the voucher list', () => {
  it.each([
    { who: 'with the void code', codes: ['incpay-orders-delete'], links: [true, false] },
    { who: 'without the void code', codes: [], links: [false, false] },
  ])('shows 作废 on every row, disabled for a record the cloud made, $who', async ({ codes, links }) => {
    grant(codes)
    await mountAsPage(FinanceDailyIncpayIndex)
    await vi.waitFor(() => expect(document.body.textContent).toContain('SZ-2'))
    expect(voidLinks()).toEqual(links)
  })
})
