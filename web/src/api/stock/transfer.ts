import { createExecutableOrdersApi } from './executable'

export const stockTransferApi = createExecutableOrdersApi('stock/transfer/')
