import { describe, expect, it } from 'vitest'
import { ARCO_ICON_NAMES, CUSTOM_ICON_NAMES, ICONS_PER_PAGE, iconPage, searchIcons } from './iconSearch'

describe('icon search', () => {
  it.each(['home', 'IconHome', 'ICONHOME', ' home '])('%j keeps the names starting "iconhome"', (text) => {
    const found = searchIcons(ARCO_ICON_NAMES, text)
    expect(found).toContain('IconHome')
    expect(found.every((name) => name.toLowerCase().startsWith('iconhome'))).toBe(true)
  })

  it('keeps every name for an empty search and finds nothing for an unknown one', () => {
    expect(searchIcons(ARCO_ICON_NAMES, '')).toEqual(ARCO_ICON_NAMES)
    expect(searchIcons(ARCO_ICON_NAMES, 'no-such-icon')).toEqual([])
  })

  it('pages the UI kit icons 42 at a time and has no sprite icons of its own', () => {
    expect(ARCO_ICON_NAMES.length).toBeGreaterThan(2 * ICONS_PER_PAGE)
    expect(iconPage(ARCO_ICON_NAMES, 1)).toEqual(ARCO_ICON_NAMES.slice(0, 42))
    expect(iconPage(ARCO_ICON_NAMES, 2)).toEqual(ARCO_ICON_NAMES.slice(42, 84))
    expect(CUSTOM_ICON_NAMES).toEqual([])
  })
})
