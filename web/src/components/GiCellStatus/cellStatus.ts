import type { EnumEntry, StatusEntry, TagColor } from '@/api/enums/types'

type CellEntry = EnumEntry & Partial<Pick<StatusEntry, 'color' | 'next'>>

/** The generic states: 正常 and 停用. */
export const CELL_STATUS_DEFAULT: readonly CellEntry[] = [
  { name: '正常', value: 1, color: 'arcoblue' },
  { name: '停用', value: 0, color: 'gray' },
]

export interface CellStatus {
  text: string
  color: TagColor | undefined
  icon: 'info' | 'check' | 'clock' | 'check-filled'
}

const ICONS: Record<number, CellStatus['icon']> = { 0: 'info', 1: 'check', 2: 'clock' }

/** What a state cell shows: the next step when the state names one, else its name. */
export function cellStatus(status: number, options: readonly CellEntry[] = CELL_STATUS_DEFAULT): CellStatus {
  const entry = options.find((option) => option.value === status)
  return {
    text: entry?.next || entry?.name || '未知',
    color: entry?.color,
    icon: ICONS[status] ?? 'check-filled',
  }
}
