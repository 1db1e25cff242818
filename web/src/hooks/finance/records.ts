import { PAY_METHODS } from '@/api/enums/settle'
import type { AnyRecord } from '@/api/types'
import { getTypeName } from '@/utils/lookup'

const isFilled = (value: unknown) => value !== undefined && value !== null && value !== ''

/** The first value that is set; older records keep some figures under other names. */
export function firstFilled(...values: unknown[]): unknown {
  return values.find(isFilled)
}

/** A record's account name, or the preset account's name of its code. */
export function accountNameOf(record: AnyRecord): string {
  return record.account_name || getTypeName(PAY_METHODS, String(record.account_id ?? ''))
}
