import { createSettleOrdersApi } from './settleOrders'

export const paymentApi = createSettleOrdersApi('finance/payment/')
