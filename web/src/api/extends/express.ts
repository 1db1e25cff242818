import { send } from '../send'
import type { Rows, SaveQuery } from '../types'

const AREA = 'extends/express/'

export const expressApi = {
  /** The carriers in use. */
  getUseChannels: () => send<Rows<{ code: string; [field: string]: any }>>(AREA + 'getUseChannels'),
  createOrders: (query: SaveQuery) => send<string>(AREA + 'createOrders', query),
}
