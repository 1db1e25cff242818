import { send } from '../send'

export type ClearKind = 'sales' | 'purchase' | 'stock' | 'finance' | 'goods' | 'store' | 'supplier' | 'member' | 'config'

export const resetApi = {
  clearData: (query: { clears: ClearKind[] }) => send('system/reset/clearData', query),
}
