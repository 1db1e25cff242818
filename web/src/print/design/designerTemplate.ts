/**
 * What the designer dialog does with a design: the template it saves and
 * the documents it previews on.
 */
import { findRefusal, refusalText } from '../guard/scriptOptions'
import { formatOrdersView, getBizOrdersView, type PrintData } from '../ordersUtils'
import { isCloudTemplateId, type PrintTpl } from '../templateTypes'
import { failureText } from '@/utils/failureText'

/**
 * The template with its designed page. A built-in's short id is dropped, so
 * saving one makes a company template; a script with a refused word stops
 * the save with the template, option and word.
 */
export function designedTemplate(template: PrintTpl, json: Record<string, any>): PrintTpl {
  const refusal = findRefusal(json)
  if (refusal) throw new Error(refusalText(template.name, refusal))
  const { _id, ...rest } = template
  const saved = { ...rest, data: json as PrintTpl['data'] }
  return isCloudTemplateId(_id) ? { ...saved, _id } : saved
}

/** The document numbers of the preview form's text, empty parts dropped. */
export function previewNumbers(text: string): string[] {
  return text
    .split(',')
    .map((part) => part.trim())
    .filter(Boolean)
}

export interface PreviewLoad {
  datas: PrintData[]
  /** Why loading stopped early, when it did. */
  error?: string
}

/**
 * Loads each document's print view by its number, one after another; a
 * failure stops loading and keeps what came before it.
 */
export async function loadPreviewDatas(
  kind: string,
  numbers: string[],
  vtplId: string,
  progress: (text: string) => void,
): Promise<PreviewLoad> {
  const datas: PrintData[] = []
  try {
    for (const [i, number] of numbers.entries()) {
      progress(`正在加载文档数据【${i + 1}/${numbers.length}】`)
      const { data } = await getBizOrdersView(kind, number, { vtype: 'print', vtplId })
      datas.push(formatOrdersView(kind, data))
    }
  } catch (error) {
    return { datas, error: failureText(error, '加载数据失败') }
  }
  progress('加载文档完成')
  return { datas }
}
