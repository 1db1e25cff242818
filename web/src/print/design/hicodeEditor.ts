/**
 * A code editor for script fields: clicking a field opens a modal editor
 * over it; confirming writes the text back and fires the field's change.
 */
import CodeMirror from 'codemirror5'
import 'codemirror5/mode/javascript/javascript'

export interface HicodeSettings {
  theme: string
  mode: string
  lineNumbers: boolean
  modalTitle: string
  confirmText: string
  cancelText: string
  defaultValue: string
}

export const HICODE_DEFAULTS: HicodeSettings = {
  theme: 'default',
  mode: 'javascript',
  lineNumbers: true,
  modalTitle: '编辑器',
  confirmText: '确认',
  cancelText: '取消',
  defaultValue: '',
}

const REFRESH_QUIET_MS = 100
let editing = false

function openEditor($: any, field: any, settings: HicodeSettings) {
  if (editing) return
  editing = true
  const modal = $(`<div class="hicode-mask"><div class="hicode-modal">
<div class="hicode-header"><span class="hicode-title"></span><button type="button" class="hicode-close" title="关闭">✕</button></div>
<div class="hicode-body"></div>
<div class="hicode-footer"><button type="button" class="hicode-cancel"></button><button type="button" class="hicode-confirm"></button></div>
</div></div>`)
  modal.find('.hicode-title').text(settings.modalTitle)
  modal.find('.hicode-cancel').text(settings.cancelText)
  modal.find('.hicode-confirm').text(settings.confirmText)
  $('body').append(modal)

  let refreshTimer: ReturnType<typeof setTimeout> | undefined
  const close = () => {
    clearTimeout(refreshTimer)
    $(window).off('resize.hicode')
    modal.remove()
    editing = false
  }
  const confirm = () => {
    field.val(editor.getValue())
    close()
    field.trigger('change')
  }
  const editor = CodeMirror(modal.find('.hicode-body')[0], {
    value: String(field.val() || settings.defaultValue),
    mode: settings.mode,
    theme: settings.theme,
    lineNumbers: settings.lineNumbers,
    indentUnit: 4,
    tabSize: 4,
    lineWrapping: true,
    extraKeys: { 'Ctrl-Enter': confirm, 'Cmd-Enter': confirm },
  })
  editor.focus()
  editor.setCursor(editor.lineCount(), 0)
  modal.find('.hicode-confirm').on('click', confirm)
  modal.find('.hicode-cancel, .hicode-close').on('click', close)
  $(window).on('resize.hicode', () => {
    clearTimeout(refreshTimer)
    refreshTimer = setTimeout(() => editor.refresh(), REFRESH_QUIET_MS)
  })
}

/** Adds `$(field).hicodeEditor(settings)` to jQuery. */
export function installHicodeEditor($: any) {
  $.fn.hicodeEditor = function (this: any, options: Partial<HicodeSettings> = {}) {
    const settings = { ...HICODE_DEFAULTS, ...options }
    return this.each(function (this: HTMLElement) {
      const field = $(this)
      field.off('click.hicode').on('click.hicode', () => openEditor($, field, settings))
    })
  }
}
