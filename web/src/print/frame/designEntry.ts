/**
 * The design frame's script: built on its own like the print frame's, with
 * the designer's libraries (colour picker, code editor) kept out of both the
 * client and the print frame.
 */
import './memoryStorage'
import 'vue-plugin-hiprint/dist/print-lock.css'
import '@claviska/jquery-minicolors/jquery.minicolors.css'
import 'codemirror5/lib/codemirror.css'
import '../design/designer.css'
import $ from 'jquery'
import { hiprint, disAutoConnect } from 'vue-plugin-hiprint'
import { $utils } from '../utils'
import { createDesigner, DESIGN_LIMIT_MS } from '../design/designer'
import { registerCustomElements } from '../elements/customElements'
import { installHicodeEditor } from '../design/hicodeEditor'
import { installDeadline } from './deadlineGuard'
import { serveParent, type RequestHandler } from './frameHost'
import type { FrameRequestType } from './messages'

disAutoConnect()
registerCustomElements(hiprint, $)
installDeadline(DESIGN_LIMIT_MS)
installHicodeEditor($)
Object.defineProperty(window, '$utils', { value: $utils, writable: false, configurable: false })

const appOrigin = document.body.dataset.appOrigin ?? ''
const handlers: Partial<Record<FrameRequestType, RequestHandler>> = {}
const { ask } = serveParent(window.parent, appOrigin, handlers)
const designer = createDesigner(document.getElementById('pv-print-root') as HTMLElement, hiprint, $, ask)
Object.assign(handlers, { design: designer.design, getTemplateJson: designer.getTemplateJson, clear: designer.clear })
