import type { FieldRule } from '@arco-design/web-vue'
import { ADMIN_ROLE, NEW_MEMBER_CODES } from '@/api/enums/permission'
import { REGEXP_MOBILE } from '@/api/regexp'
import type { AnyRecord } from '@/api/types'

/** A new member as the form starts it. */
export function emptyMember() {
  return {
    name: '',
    telephone: '',
    work_no: '',
    position: '',
    gender: 1,
    dept_ids: [] as string[],
    dept_names: [] as string[],
    role_ids: [] as string[],
    role_names: [] as string[],
    permissions: [...NEW_MEMBER_CODES],
    remark: '',
    state: 1,
  }
}
export type MemberForm = ReturnType<typeof emptyMember> & AnyRecord

export const memberRules: Record<string, FieldRule[]> = {
  name: [{ required: true, message: '请输入成员姓名' }],
  telephone: [
    { required: true, message: '请输入联系电话' },
    { match: REGEXP_MOBILE, message: '手机号格式不正确' },
  ],
}

export const isAdminMember = (roleIds: readonly string[]): boolean => roleIds.includes(ADMIN_ROLE.code)

/** Names of the chosen roles the picker knows; the cloud reads names from the roles themselves. */
export function roleNames(roleIds: readonly string[], roles: readonly AnyRecord[]): string[] {
  return roles.filter((role) => roleIds.includes(role._id)).map((role) => role.name)
}

/** The list with the value ticked in (once, at the end) or out. */
export function toggled(list: readonly string[], value: string, checked: boolean): string[] {
  const others = list.filter((held) => held !== value)
  return checked ? [...others, value] : others
}
