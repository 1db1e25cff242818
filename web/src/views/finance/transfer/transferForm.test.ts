import { describe, expect, it } from 'vitest'
import { emptyTransfer, transferBody, transferRules, type TransferForm } from './transferForm'

/** The messages the custom checks give for a form. */
function refusals(changes: Partial<TransferForm>): string[] {
  const form = { ...emptyTransfer(1), ...changes }
  const rules = transferRules(form)
  const messages: string[] = []
  for (const [field, list] of Object.entries(rules)) {
    for (const rule of list) {
      rule.validator?.(form[field as keyof TransferForm], (message?: string) => message && messages.push(message))
    }
  }
  return messages
}

describe('a transfer between accounts', () => {
  it.each([
    ['both accounts "10"', { actual_money: 10 }, ['转出账户和转入账户不能相同']],
    ['an amount of 0', { rec_account_id: '11', actual_money: 0 }, ['转账金额必须大于0']],
    ['a fee of 0 passes', { rec_account_id: '11', actual_money: 10, fee_money: 0 }, []],
    ['a negative fee', { rec_account_id: '11', actual_money: 10, fee_money: -1 }, ['手续费不能小于0']],
  ])('%s', (_name, changes, expected) => {
    expect(refusals(changes)).toEqual(expected)
  })

  it('sends 1,000.00 with a fee of 5.00 paid by the receiving account in cents', () => {
    const body = transferBody({ ...emptyTransfer(1), rec_account_id: '11', actual_money: 1000, fee_money: 5, fee_paytype: 1 })
    expect(body).toMatchObject({ actual_money: 100000, fee_money: 500, fee_paytype: 1 })
    expect(transferBody(emptyTransfer(1))).toMatchObject({ actual_money: 0, fee_money: 0 })
  })
})
