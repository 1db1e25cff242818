import type { FieldRule } from '@arco-design/web-vue'
import type { AnyRecord } from '@/api/types'

/** The fields the profile saves, in the order the cloud takes them. */
export function profileOf(company: AnyRecord = {}) {
  return {
    name: company.name ?? '',
    contact: company.contact ?? '',
    telephone: company.telephone ?? '',
    address: company.address ?? '',
    trade: company.trade ?? 10,
    logoUrl: company.logoUrl ?? '',
    admin_name: company.admin_name ?? '',
  }
}
export type CompanyProfile = ReturnType<typeof profileOf>

export const profileRules: Record<string, FieldRule[]> = {
  name: [{ required: true, message: '请填写完整的商户名称' }],
  trade: [{ required: true, message: '请选择所属行业' }],
  admin_name: [{ required: true, message: '请填写管理员姓名' }],
}
