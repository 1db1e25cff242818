/**
 * The designer's fields for script options, in place of the print library's
 * own: they edit in the code editor, show the author's text and hand the
 * library its guarded form.
 */
import type { GuardedScripts } from './guardedScripts'

export const SCRIPT_OPTION_TITLES: Record<string, string> = {
  formatter: '格式化函数',
  styler: '样式函数',
  footerFormatter: '表格脚函数',
  rowStyler: '行样式函数',
  groupFormatter: '分组头格式化函数',
  groupFooterFormatter: '分组脚格式化函数',
  groupFieldsFormatter: '分组字段函数',
  gridColumnsFooterFormatter: '多组表格脚函数',
  rowsColumnsMerge: '行/列合并函数',
  renderFormatter: '单元格渲染函数',
  formatter2: '单元格格式化函数',
  styler2: '单元格样式函数',
  stylerHeader: '表格头样式函数',
  tableSummaryFormatter: '底部聚合格式化函数',
}

/** Option item classes the library registers by name; `scripts` gives the current designer's texts. */
export function scriptOptionItems($: any, scripts: () => GuardedScripts) {
  return Object.entries(SCRIPT_OPTION_TITLES).map(
    ([name, title]) =>
      class ScriptOptionItem {
        readonly name = name
        target: any

        createTarget() {
          this.target = $(`<div class="hiprint-option-item hiprint-option-item-row">
<div class="hiprint-option-item-label"></div>
<div class="hiprint-option-item-field"><textarea style="height:80px;" class="auto-submit" readonly></textarea></div></div>`)
          this.target.find('.hiprint-option-item-label').text(title)
          this.target.find('textarea').hicodeEditor({ modalTitle: '编辑 [' + title + ']' })
          return this.target
        }

        getValue() {
          const text = this.target.find('textarea').val()
          return text ? scripts().guard(String(text)) : undefined
        }

        setValue(value: unknown) {
          this.target.find('textarea').val(value ? scripts().original(String(value)) : '')
        }

        destroy() {
          this.target.remove()
        }
      },
  )
}
