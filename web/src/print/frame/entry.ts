/**
 * The print frame's script: a classic script built on its own, loaded by
 * the sandboxed frame's document. The storage stand-in must come first.
 */
import './memoryStorage'
import 'vue-plugin-hiprint/dist/print-lock.css'
import $ from 'jquery'
import { hiprint, disAutoConnect } from 'vue-plugin-hiprint'
import { registerCustomElements } from '../elements/customElements'
import { $utils } from '../utils'
import { installDeadline } from './deadlineGuard'
import { serveParent } from './frameHost'
import { createRenderer } from './renderer'

disAutoConnect()
registerCustomElements(hiprint, $)
installDeadline()
Object.defineProperty(window, '$utils', { value: $utils, writable: false, configurable: false })

const appOrigin = document.body.dataset.appOrigin ?? ''
const root = document.getElementById('pv-print-root') as HTMLElement
const renderer = createRenderer(root, hiprint)

serveParent(window.parent, appOrigin, {
  render: renderer.render,
  html: renderer.html,
  pageImages: renderer.pageImages,
  pdf: renderer.pdf,
  clear: renderer.clear,
})
