import {
  PERMISSION_CODES,
  PERMISSION_MENUS,
  PERMISSION_MODULES,
  type PermissionCode,
  type PermissionMenu,
  type PermissionModule,
} from '@/api/enums/permission'

export interface PermOption {
  label: string
  value: string
}

/** A module row (no options) or one of its menu rows. */
export interface PermRow {
  key: string
  label: string
  options: PermOption[]
  children?: PermRow[]
}

function menuRow(menu: PermissionMenu, codes: readonly PermissionCode[]): PermRow {
  return {
    key: menu.menu_id,
    label: menu.name,
    // Codes in catalogue order: a menu listing a code twice or an unknown code offers it once or not at all.
    options: codes.filter(({ code }) => menu.permissions.includes(code)).map(({ code, name }) => ({ label: name, value: code })),
  }
}

/** Modules in catalogue order, each with the menus it names that exist, in menu order. */
export function buildPermTree(
  modules: readonly PermissionModule[] = PERMISSION_MODULES,
  menus: readonly PermissionMenu[] = PERMISSION_MENUS,
  codes: readonly PermissionCode[] = PERMISSION_CODES,
): PermRow[] {
  return modules.map((module) => ({
    key: module.module,
    label: module.name,
    options: [],
    children: menus.filter((menu) => module.children.includes(menu.menu_id)).map((menu) => menuRow(menu, codes)),
  }))
}

/** Every row key of the tree, parents first. */
export function allRowKeys(tree: readonly PermRow[]): string[] {
  return tree.flatMap((row) => [row.key, ...allRowKeys(row.children ?? [])])
}

/**
 * The role's codes after the checked rows went from `before` to `after`: a newly
 * checked menu row adds its codes, a newly unchecked one removes them; module rows
 * carry no codes, so they change nothing.
 */
export function toggleRows(
  tree: readonly PermRow[],
  permissions: readonly string[],
  before: readonly string[],
  after: readonly string[],
): string[] {
  const rows = new Map(tree.flatMap((module) => [module, ...(module.children ?? [])]).map((row) => [row.key, row]))
  const codesOf = (keys: readonly string[], other: readonly string[]) =>
    keys.filter((key) => !other.includes(key)).flatMap((key) => rows.get(key)?.options.map((option) => option.value) ?? [])
  const removed = new Set(codesOf(before, after))
  const kept = permissions.filter((code) => !removed.has(code))
  const added = codesOf(after, before).filter((code) => !kept.includes(code))
  return [...kept, ...new Set(added)]
}

/** The menu rows whose codes the role holds, every one of them: the rows shown checked on opening. */
export function heldRows(tree: readonly PermRow[], permissions: readonly string[]): string[] {
  return tree
    .flatMap((module) => module.children ?? [])
    .filter((menu) => menu.options.length && menu.options.every((option) => permissions.includes(option.value)))
    .map((menu) => menu.key)
}
