import { http } from '@/http'
import type { AnyRecord, Answer, Rows } from './types'

/** Session and account of the signed-in user. */
export const userApi = {
  getUserLoginInfo: (): Answer<AnyRecord> => http.post('user/getUserLoginInfo', {}),
  getUserInfo: (): Answer<AnyRecord> => http.get('user/getUserInfo', {}),
  getUserAccount: (): Answer<AnyRecord> => http.get('user/getUserAccount', {}),
  getUserCompanys: (): Answer<Rows> => http.get('user/getUserCompanys', {}),
  getUserCompany: (query: { companyId: string; setDefault?: boolean }): Answer<AnyRecord> =>
    http.get('user/getUserCompany', query),
  getUserRoutes: (): Answer<AnyRecord[]> => http.get('user/getUserRoutes', {}),
  updateUserAccount: (query: { data: AnyRecord; type: string }): Answer<unknown> => http.post('user/updateUserAccount', query),
  /** A true value when the name is taken. */
  checkUserName: (query: { value: string }): Answer<unknown> => http.get('user/checkUserName', { type: 'username', ...query }),
}
