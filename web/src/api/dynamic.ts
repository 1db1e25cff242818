import { requestV2 } from '@/http'
import type { AnyRecord } from './types'

/** Line formulas run on their own cloud function; the raw response is returned untested. */
export const dynamicApi = {
  getRowDatas: (args: AnyRecord) => requestV2({ url: 'dynamic/getRowDatas', data: args, target: 'pelor-common' }),
}
