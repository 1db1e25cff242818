import { send } from '../send'
import type { AnyRecord } from '../types'

export const thridpartyApi = {
  doCallbackByCainiao: (query: { data: AnyRecord }) => send('extends/thridparty/doCallbackByCainiao', query),
}
