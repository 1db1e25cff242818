import { createExecutableOrdersApi } from './executable'

export const invetakApi = createExecutableOrdersApi('stock/invetak/')
