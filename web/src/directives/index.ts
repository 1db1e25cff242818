import type { App } from 'vue'
import { hasPermDirective, hasRoleDirective } from './permission'

export default {
  install(app: App) {
    app.directive('hasPerm', hasPermDirective)
    app.directive('hasRole', hasRoleDirective)
  },
}
