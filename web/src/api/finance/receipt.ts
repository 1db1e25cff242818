import { createSettleOrdersApi } from './settleOrders'

export const receiptApi = createSettleOrdersApi('finance/receipt/')
