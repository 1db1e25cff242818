import { createTradeOrdersApi } from '../trade'

export const purchaseOrdersApi = createTradeOrdersApi('purchase/orders/')
