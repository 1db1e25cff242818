import type { Directive, DirectiveBinding } from 'vue'
import { hasPermission, hasRole } from '@/utils/permission'

function listGuard(errorText: string, passes: (value: string) => boolean) {
  return (el: HTMLElement, binding: DirectiveBinding<unknown>) => {
    const value = binding.value
    if (!Array.isArray(value) || value.length === 0) throw new Error(errorText)
    if (!value.some((item) => passes(item))) el.parentNode?.removeChild(el)
  }
}

const checkPermission = listGuard(`权限参数格式错误，示例：v-hasPerm="['home:btn:edit','home:btn:delete']"`, hasPermission)
const checkRole = listGuard(`角色参数格式错误，示例：v-hasRole="['admin','user']"`, hasRole)

export const hasPermDirective: Directive<HTMLElement, string[]> = { mounted: checkPermission, updated: checkPermission }
export const hasRoleDirective: Directive<HTMLElement, string[]> = { mounted: checkRole, updated: checkRole }
