import dayjs from 'dayjs'
import type { AnyRecord } from '@/api/types'

/** What the member drawer shows; blanks stay blank. */
export interface MemberDetail {
  username: string
  nickname: string
  roleNames: string
  status?: number
  gender?: number
  deptName: string
  phone: string
  email: string
  createUserString: string
  createTime: string
  description: string
}

function text(value: unknown): string {
  if (Array.isArray(value)) return value.join('、')
  return value === undefined || value === null ? '' : String(value)
}

function time(value: unknown): string {
  return typeof value === 'number' ? dayjs(value).format('YYYY-MM-DD HH:mm:ss') : text(value)
}

// A member record names its fields differently: each shown field falls back
// to the member's field of the same meaning.
const pick = (record: AnyRecord, stated: string, member: string) => record[stated] ?? record[member]

export function memberDetail(record: AnyRecord): MemberDetail {
  return {
    username: text(pick(record, 'username', 'user_name')),
    nickname: text(pick(record, 'nickname', 'name')),
    roleNames: text(pick(record, 'roleNames', 'role_names')),
    status: pick(record, 'status', 'state'),
    gender: record.gender,
    deptName: text(pick(record, 'deptName', 'dept_names')),
    phone: text(pick(record, 'phone', 'telephone')),
    email: text(record.email),
    createUserString: text(record.createUserString),
    createTime: time(pick(record, 'createTime', 'create_time')),
    description: text(pick(record, 'description', 'remark')),
  }
}
