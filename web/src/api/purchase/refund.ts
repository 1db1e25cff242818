import { createTradeOrdersApi } from '../trade'

export const purchaseRefundApi = createTradeOrdersApi('purchase/refund/')
