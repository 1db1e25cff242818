import { readSheet, type SheetRows } from '@/utils/readSheet'
import { failureText } from '@/utils/failureText'
import { checkAndMapRows } from './importRows'
import type { ImportOptions, ImportStep, MappedRow } from './types'

export const DEFAULT_FILE_EXTS = ['.xlsx', '.xls', ' .csv']
export const MAX_ROWS = 1000

const pause = () => new Promise((resolve) => setTimeout(resolve, 100))

/** The shown list keeps its own text; a name is matched against the bare endings. */
function hasAcceptedExtension(name: string, exts: string[]): boolean {
  const lower = name.toLowerCase()
  return exts.some((ext) => ext.trim() && lower.endsWith(ext.trim().toLowerCase()))
}

export const extensionsText = (exts: string[]) => exts.join(', ')

function checkFile(file: File, exts: string[]) {
  if (!hasAcceptedExtension(file.name, exts)) throw new Error(`请上传正确文件，支持 ${extensionsText(exts)} 格式`)
  if (!(file.size / 1024 / 1024 < 1)) throw new Error('上传文件大小不能超过1MB!')
}

/**
 * Runs the import of one file as a list of steps, each pushed onto `steps`
 * as it starts. Resolves true when every step held; a failure is shown on
 * its step, ends the run, and never reaches `onUploadData`.
 */
export async function runImport(
  file: File,
  options: ImportOptions,
  steps: ImportStep[],
  onUploadData?: (rows: MappedRow[]) => Promise<unknown> | unknown,
): Promise<boolean> {
  const exts = options.fileExts ?? DEFAULT_FILE_EXTS
  let rows: MappedRow[] = []
  const run = async (title: string, work: (step: ImportStep) => Promise<void> | void) => {
    steps.push({ status: 'info', message: title, loading: true })
    const step = steps[steps.length - 1]
    try {
      await work(step)
      Object.assign(step, { status: 'success', loading: false })
      if (step.content === undefined) step.message = title + ', 完成'
    } catch (error) {
      Object.assign(step, { status: 'error', loading: false, content: failureText(error) })
      throw error
    }
  }
  try {
    await run('文件前置校验', () => checkFile(file, exts))
    let sheet: SheetRows = { headers: [], data: [], rowNumbers: [] }
    await run('读取文件数据', async (step) => {
      sheet = await readSheet(file, { skipRow: 1, limit: MAX_ROWS })
      step.content = `读取文件数据完成，共（${sheet.data.length}）条数据`
    })
    await run('执行数据校验', async () => {
      if (!sheet.data.length) throw new Error('执行数据校验失败，未读取到数据')
      rows = await checkAndMapRows(sheet, options.descriptor)
      await pause()
    })
    if (onUploadData) {
      await run('执行数据导入', async () => {
        await onUploadData(rows)
        await pause()
      })
    }
    return true
  } catch {
    return false
  }
}
