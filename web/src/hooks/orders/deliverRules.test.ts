import { describe, expect, it } from 'vitest'
import type { Viewer } from './actionRules'
import { offeredActions, printGuard, receiverName, type DeliverDoc } from './deliverRules'

const ME = 'u-me'

function viewer(codes: string[], admin = false): Viewer {
  return {
    hasPermission: (wanted) => admin || [wanted].flat().some((code) => codes.includes(code)),
    isAdmin: () => admin,
    isSelfOrAdmin: (uid) => !!uid && (admin || uid === ME),
  }
}

const mine = (state: number, fields: DeliverDoc = {}): DeliverDoc => ({ state, create_uid: ME, ...fields })
const theirs = (state: number, fields: DeliverDoc = {}): DeliverDoc => ({ state, create_uid: 'u-other', ...fields })
const WAYBILL = [{ waybillCode: 'Y1' }]

describe('delivery document actions', () => {
  it.each([
    { what: 'my draft', d: mine(0), who: viewer([]), see: ['edit', 'void'] },
    { what: 'my approved one', d: mine(1), who: viewer([]), see: [] },
    { what: 'a draft to an approver', d: theirs(0), who: viewer(['deliver-orders-approve']), see: ['approve', 'edit'] },
    { what: 'an approved one to an approver', d: theirs(1), who: viewer(['approve-orders-all']), see: ['edit', 'void'] },
    { what: 'a shipped one to an approver', d: theirs(2), who: viewer(['deliver-orders-approve']), see: [] },
    { what: 'an approved one to a printer', d: theirs(1), who: viewer(['deliver-orders-print']), see: ['print'] },
    { what: 'a draft to a printer', d: theirs(0), who: viewer(['deliver-orders-print']), see: [] },
    { what: 'an approved one to a voider', d: theirs(1), who: viewer(['deliver-orders-delete']), see: ['void'] },
    { what: 'a completed one to a voider', d: theirs(9), who: viewer(['deliver-orders-delete']), see: [] },
    {
      what: 'one with waybills to a voider',
      d: theirs(1, { express_rets: WAYBILL }),
      who: viewer(['deliver-orders-delete']),
      see: [],
    },
    { what: 'my draft with waybills', d: mine(0, { express_rets: WAYBILL }), who: viewer([]), see: ['edit'] },
    {
      what: 'an approved one to an administrator',
      d: theirs(1, { express_rets: WAYBILL }),
      who: viewer([], true),
      see: ['complete', 'print', 'edit', 'void', 'cancelExpress'],
    },
    { what: 'a completed one to an administrator', d: theirs(9), who: viewer([], true), see: ['print', 'void', 'cancelExpress'] },
  ])('$what', ({ d, who, see }) => {
    expect(offeredActions(d, who)).toEqual(see)
  })
})

describe('the waybill print guard', () => {
  it.each([
    { rows: [], message: '请勾选要打印的发货单据！' },
    { rows: Array.from({ length: 11 }, () => mine(1)), message: '批量打印，允许最多10条' },
    { rows: [mine(1), mine(0)], message: '含有未审核的单据，请重新选择' },
    { rows: Array.from({ length: 10 }, () => mine(1)), message: '' },
  ])('$message', ({ rows, message }) => {
    expect(printGuard(rows)).toBe(message)
  })

  it('names the receiver as the list shows it', () => {
    expect(receiverName({ name: '华联', contact: '张三' })).toBe('华联 (张三)')
    expect(receiverName({ contact: '张三' })).toBe('张三')
    expect(receiverName(undefined)).toBe('')
  })
})
