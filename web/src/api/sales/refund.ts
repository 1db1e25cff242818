import { createTradeOrdersApi } from '../trade'

export const salesRefundApi = createTradeOrdersApi('sales/refund/')
