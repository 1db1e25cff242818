/**
 * The designer in the design frame: the element list, the page being
 * designed, its settings and pagination, and the tool panels.
 */
import { withDeadline } from '../frame/deadlineGuard'
import { COMPOSITE_MODULE, ELEMENT_GROUPS, PROVIDER_MODULE } from './elementGroups'
import { setUpPanels, type PanelAsk } from './floatingPanels'
import { GuardedScripts } from './guardedScripts'
import { hiprintConfig } from './hiprintConfig'
import { polygonSidesItem } from './polygonSidesItem'
import { scriptOptionItems } from './scriptOptionItems'

export interface DesignRequest {
  name?: string
  data?: { panels: any[] }
}

/** Scripts get this long per request, as in the print frame. */
export const DESIGN_LIMIT_MS = 5000
const NOTICE_MS = 4000

type Ask = PanelAsk & ((ask: 'imageOption', payload: unknown) => Promise<any>)

const LAYOUT = `<div class="pv-designer">
<div class="pv-designer__canvas"><div id="template-preview-printPagination"></div><div id="hiprint-printTemplate"></div></div>
<div class="pv-panel pv-panel--left" data-panel="elementTypes">
  <div class="pv-panel__header"><span>可选元素</span><button type="button" class="pv-panel__toggle">−</button></div>
  <div class="pv-panel__body provider-panel"></div>
</div>
<div class="pv-panel pv-panel--right" data-panel="settings">
  <div class="pv-panel__header"><span>属性设置</span><button type="button" class="pv-panel__toggle">−</button></div>
  <div class="pv-panel__body" id="template-setting"></div>
</div>
</div>`

export function createDesigner(root: HTMLElement, hiprint: any, $: any, ask: Ask) {
  let scripts = new GuardedScripts()
  let template: any
  ;(window as any).HIPRINT_CONFIG = hiprintConfig([...scriptOptionItems($, () => scripts), polygonSidesItem($)])

  const provider = {
    addElementTypes(context: any) {
      context.removePrintElementTypes(PROVIDER_MODULE)
      context.removePrintElementTypes(COMPOSITE_MODULE)
      const groups = ELEMENT_GROUPS.map((group) => new hiprint.PrintElementTypeGroup(group.title, group.items))
      context.addPrintElementTypes(PROVIDER_MODULE, groups)
    },
  }

  root.innerHTML = LAYOUT
  const panelsReady = setUpPanels(root, ask)

  // The sandbox allows no dialogs: failures show in the page for a moment.
  function notice(text: string) {
    const box = $('<div class="pv-designer__notice"></div>').text(text)
    $(root).append(box)
    setTimeout(() => box.remove(), NOTICE_MS)
  }

  async function chooseImage(item: any) {
    try {
      item.refresh(await ask('imageOption', item.getValue() ?? ''))
    } catch (error) {
      notice((error as Error).message)
    }
  }

  function clear() {
    template = undefined
    for (const selector of [
      '.provider-panel',
      '#hiprint-printTemplate',
      '#template-setting',
      '#template-preview-printPagination',
    ])
      $(selector).empty()
  }

  return {
    async design({ name = '', data }: DesignRequest) {
      clear()
      scripts = new GuardedScripts()
      hiprint.init({ providers: [provider] })
      hiprint.PrintElementTypeManager.build($('.provider-panel'), PROVIDER_MODULE)
      await withDeadline(name, DESIGN_LIMIT_MS, () => {
        template = new hiprint.PrintTemplate({
          template: scripts.guardAll(data ?? {}),
          onImageChooseClick: chooseImage,
          dataMode: 1,
          history: true,
          willOutOfBounds: true,
          qtDesigner: true,
          settingContainer: '#template-setting',
          paginationContainer: '#template-preview-printPagination',
        })
        template.design('#hiprint-printTemplate', { grid: false })
      })
      await panelsReady
      return { elements: root.querySelectorAll('#hiprint-printTemplate .hiprint-printElement').length }
    },
    /** The page as designed, with the scripts as their author wrote them. */
    getTemplateJson: () => (template ? scripts.restoreAll(template.getJson()) : {}),
    clear,
  }
}
