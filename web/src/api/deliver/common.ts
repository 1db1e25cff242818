import { send } from '../send'
import type { Rows } from '../types'

const AREA = 'deliver/common/'

export const deliverCommonApi = {
  getExpressCompanys: () => send<Rows>(AREA + 'getExpressCompanys'),
  getWaybillTemplates: (query: { cpCode: string }) => send<Rows>(AREA + 'getWaybillTemplates', query),
}
