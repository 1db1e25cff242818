import { send } from './send'
import type { AnyRecord } from './types'

export const companyApi = {
  getCompany: () => send<AnyRecord>('company/getCompany'),
  saveCompany: (profile: AnyRecord) => send('company/saveCompany', profile),
}
