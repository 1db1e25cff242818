import { createApp } from 'vue'
import ArcoVue, { Card, Drawer, Modal, Notification } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { startRequestLayer } from '@/startup/request-layer'
import '@/uni/cloud'
import '@/uni/stat'
import router from '@/router'
import { startUserNavigation } from '@/router/sessionRoutes'
import '@/uni/identity'
import { pinia } from '@/stores'
import directives from '@/directives'
import lazyOverlays from '@/components/lazyOverlays'
import { insertSvgSprite } from '@/startup/svg-sprite'
import App from './App.vue'

startRequestLayer(router)
startUserNavigation(router)
insertSvgSprite()

/** Creates, equips and mounts the application, once the UI library's styles are in force. */
export function startClient() {
  Card.props.bordered.default = false

  const app = createApp(App)
  // Overlays opened by call render in their own app: they take this one's
  // registered components (an update notice's buttons and progress bar).
  Modal._context = app._context
  Drawer._context = app._context
  Notification._context = app._context

  app.use(router).use(pinia).use(ArcoVue).use(lazyOverlays).use(ArcoVueIcon).use(directives)
  app.mount('#app')
}
