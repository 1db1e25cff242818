import { http } from '@/http'
import type { AnyRecord, Answer } from './types'

export const loginApi = {
  register: (form: AnyRecord): Answer<AnyRecord> => http.post('login/register', form),
  checkRegister: (query: { type: string; value: string }): Answer<AnyRecord> => http.post('login/checkRegister', query),
  createWxAppLoginQrCode: (): Answer<AnyRecord> => http.get('login/createWxAppLoginQrCode', {}),
  checkScanWxAppQrCode: (query: { sceneId: string }): Answer<AnyRecord> =>
    http.get('login/checkScanWxAppQrCode', { scene: 'pclogin', ...query }),
}
