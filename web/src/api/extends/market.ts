import { send } from '../send'
import type { AnyRecord } from '../types'

const AREA = 'extends/market/'

export const marketApi = {
  /** The delivery channel settings of an app. */
  getApplyApp: (query: { appId: string }) => send<AnyRecord>(AREA + 'getApplyApp', query),
  updateApplyAppSet: (query: { appId: string; data: AnyRecord }) => send(AREA + 'updateApplyAppSet', query),
}
