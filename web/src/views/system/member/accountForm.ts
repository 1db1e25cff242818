import type { AnyRecord } from '@/api/types'

export type AccountOrigin = 'custom' | 'bind'

export interface AccountForm {
  user_id: string
  user_state: number
  user_origin: AccountOrigin
  platforms: string[]
}

export const LOGIN_PLATFORMS = [
  { label: '手机端（小程序、安卓、苹果、鸿蒙）', value: 'mp' },
  { label: '电脑端（网页端、软件端）', value: 'pc' },
]

/** The dialog's start: a new custom account for the phone; a linked one as the member record holds it. */
export function accountFormOf(member: AnyRecord | undefined): AccountForm {
  if (!member?.user_id) return { user_id: '', user_state: 1, user_origin: 'custom', platforms: ['mp'] }
  return {
    user_id: member.user_id,
    user_state: member.user_state ?? 0,
    user_origin: member.user_origin ?? 'bind',
    platforms: [...(member.platforms ?? [])],
  }
}

/** At least one platform stays ticked. */
export function keptPlatforms(previous: readonly string[], next: readonly string[]): string[] {
  return next.length ? [...next] : [...previous]
}
