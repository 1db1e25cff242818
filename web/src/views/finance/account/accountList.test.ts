import { beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises } from '@vue/test-utils'
import { Message } from '@arco-design/web-vue'
import { fakeGateway } from '@/test/fakeGateway'
import { mountAsPage, usePageGateway } from '@/test/pageMount'
import FinanceAccountIndex from './index.vue'

vi.mock('@/utils/permission', () => ({ hasPermission: () => true, isAdmin: () => true, isSelfOrAdmin: () => true }))

let balance = 0
const sent: string[] = []
usePageGateway(
  fakeGateway({
    'pelor-app': ({ action }) => {
      sent.push(action)
      if (action === 'finance/account/listAccount')
        return { code: 0, data: { total: 1, data: [{ _id: 'a1', name: '备用金', balance, state: 1 }] } }
      return { code: 0, data: { total: 0, data: [] } }
    },
  }),
)

const byText = (selector: string, text: string) =>
  [...document.querySelectorAll<HTMLElement>(selector)].find((node) => node.textContent?.trim() === text)

beforeEach(() => {
  sent.length = 0
  vi.spyOn(Message, 'error').mockReturnValue(undefined as never)
})

describe('deleting an account from the list', () => {
  it.each([
    { balance: 1, asks: false },
    { balance: 0, asks: true },
    { balance: -5000, asks: true },
  ])('of balance $balance in cents asks first: $asks', async ({ balance: given, asks }) => {
    balance = given
    await mountAsPage(FinanceAccountIndex)
    await vi.waitFor(() => expect(document.body.textContent).toContain('备用金'))
    byText('tbody .arco-link', '更多')!.click()
    await flushPromises()
    await vi.waitFor(() => expect(byText('.arco-dropdown-option', '删除')).toBeDefined())
    byText('.arco-dropdown-option', '删除')!.click()
    await flushPromises()
    if (asks) {
      await vi.waitFor(() => expect(document.body.textContent).toContain('确定要删除【备用金】账户吗？'))
      expect(document.body.textContent).toContain('危险操作')
    } else {
      expect(Message.error).toHaveBeenCalledWith('该账户存在资金，请勿删除！ 你可以停用该账户')
      expect(document.body.textContent).not.toContain('危险操作')
    }
    expect(sent).not.toContain('finance/account/deleteAccount')
  })
})
