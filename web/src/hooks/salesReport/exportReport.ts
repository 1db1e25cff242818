import { Message } from '@arco-design/web-vue'
import dayjs from 'dayjs'
import { failureText } from '@/utils/failureText'
import { saveFile } from '@/utils/saveFile'
import { writeSheet } from '@/utils/writeSheet'
import { rankedSheet, type RankedRow } from './reportRows'

// Names come from customers and goods: nothing in them may act as a path.
const NOT_IN_FILE_NAMES = /[\\/:*?"<>|]/g

/** "销售报表-<parts>-<day>.xlsx", the parts without characters a file name cannot hold. */
export function reportFileName(parts: readonly string[], now: number): string {
  const named = parts.map((part) => part.replace(NOT_IN_FILE_NAMES, '_').trim()).filter(Boolean)
  return ['销售报表', ...named, dayjs(now).format('YYYYMMDD')].join('-') + '.xlsx'
}

/** Saves the ranked table as shown; a failed write says why. */
export async function exportRankedTable(rows: readonly RankedRow[], nameParts: readonly string[]): Promise<void> {
  try {
    const saved = await saveFile(await writeSheet(rankedSheet(rows), '销售报表'), reportFileName(nameParts, Date.now()))
    if (saved) Message.success('导出成功！')
  } catch (error) {
    Message.error(failureText(error, '导出失败'))
  }
}
