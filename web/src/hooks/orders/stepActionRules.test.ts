import { describe, expect, it } from 'vitest'
import { ME, viewer } from '@/test/viewer'
import type { Viewer } from './actionRules'
import { STEP_KIND_RULES, type StepAction, type StepDocument, type StepKind } from './stepActionRules'

/** The actions offered, in table order, and "edit" last when it is. */
function shown(kind: StepKind, doc: StepDocument, who: Viewer): string[] {
  const { actions, editable } = STEP_KIND_RULES[kind]
  const calls = (Object.keys(actions) as StepAction[]).filter((name) => actions[name].visible(doc, who))
  return editable(doc, who) ? [...calls, 'edit'] : calls
}

const other = (state?: number): StepDocument => ({ _id: 'd1', create_uid: 'u-other', state })

describe.each(['transfer', 'invetak'] as const)('%s actions', (kind) => {
  const code = (action: string) => `stock-${kind}-${action}`
  it.each([
    { what: 'a draft to its maker', doc: { ...other(0), create_uid: ME }, who: viewer([]), see: ['delete'] },
    { what: 'an unset state is a draft', doc: other(undefined), who: viewer([code('create')]), see: ['edit'] },
    { what: 'a draft to an approver', doc: other(0), who: viewer([code('approve')]), see: ['approve'] },
    { what: 'a draft to "approve-orders-all"', doc: other(0), who: viewer(['approve-orders-all']), see: ['approve', 'delete'] },
    { what: 'approved: execute, no edit', doc: other(1), who: viewer([code('approve'), code('create')]), see: ['process'] },
    { what: 'approved to a voider', doc: other(1), who: viewer([code('delete')]), see: ['delete'] },
    { what: 'executed: complete only', doc: other(2), who: viewer([code('approve'), code('delete')]), see: ['complete'] },
    { what: 'executed to an administrator', doc: other(2), who: viewer([], true), see: ['complete', 'delete'] },
    { what: 'a draft to an administrator', doc: other(0), who: viewer([], true), see: ['approve', 'delete', 'edit'] },
    { what: 'completed to an administrator', doc: other(9), who: viewer([], true), see: ['delete'] },
    { what: 'completed to a voider', doc: other(9), who: viewer([code('delete'), 'approve-orders-all']), see: [] },
    { what: 'the trading codes grant nothing here', doc: other(0), who: viewer([`${kind}-orders-approve`]), see: [] },
  ])('$what', ({ doc, who, see }) => {
    expect(shown(kind, doc, who)).toEqual(see)
  })
})
