import * as arcoIcons from '@arco-design/web-vue/es/icon'

export const ICONS_PER_PAGE = 42

export type IconKind = 'arco' | 'custom'

/** Every icon component of the UI kit, by its registered name. */
export const ARCO_ICON_NAMES: string[] = Object.keys(arcoIcons).filter((name) => name.startsWith('Icon'))

// The client keeps no sprite icons of its own in this folder, so the list may be empty.
export const CUSTOM_ICON_NAMES: string[] = Object.keys(import.meta.glob('/src/icons/*.svg')).map((file) =>
  file
    .split('/')
    .pop()!
    .replace(/\.svg$/, ''),
)

/** Names starting with "icon" + the text, or the text itself when it already starts with "icon"; case does not matter. */
export function searchIcons(names: string[], text: string): string[] {
  const wanted = text.trim().toLowerCase()
  if (!wanted) return names
  const prefix = wanted.startsWith('icon') ? wanted : `icon${wanted}`
  return names.filter((name) => name.toLowerCase().startsWith(prefix))
}

/** One page (from 1) of names. */
export function iconPage(names: string[], page: number): string[] {
  return names.slice((page - 1) * ICONS_PER_PAGE, page * ICONS_PER_PAGE)
}
