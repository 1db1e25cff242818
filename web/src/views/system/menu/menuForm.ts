import type { FieldRule } from '@arco-design/web-vue'
import type { MenuItem, MenuOption, MenuType } from '@/api/system/menu'

export type MenuForm = Omit<MenuItem, 'id' | 'children'>

export const MENU_TYPE_OPTIONS: { label: string; value: MenuType }[] = [
  { label: '目录', value: 1 },
  { label: '菜单', value: 2 },
  { label: '按钮', value: 3 },
]

export function defaultMenuForm(): MenuForm {
  return {
    type: 1,
    parentId: '',
    title: '',
    path: '',
    component: '',
    redirect: '',
    permission: '',
    icon: '',
    svgIcon: '',
    sort: 0,
    status: 1,
    keepAlive: false,
    hidden: true,
    breadcrumb: true,
    showInTabs: true,
    alwaysShow: false,
  }
}

/** The required fields of each item type. */
export function menuRules(type: MenuType): Record<string, FieldRule[]> {
  const title = [{ required: true, message: '请输入菜单标题' }]
  if (type === 3) {
    return {
      parentId: [{ required: true, message: '请选择上级菜单' }],
      title,
      permission: [{ required: true, message: '请输入权限标识' }],
    }
  }
  return { title, path: [{ required: true, message: '请输入路由路径' }] }
}

/** The items a new item can sit under: directories and menus. */
export function parentOptions(items: MenuItem[]): MenuOption[] {
  return items
    .filter((item) => item.type !== 3)
    .map((item) => ({ id: item.id, title: item.title, children: parentOptions(item.children ?? []) }))
}
