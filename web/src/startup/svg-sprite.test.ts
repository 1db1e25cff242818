import { describe, expect, it } from 'vitest'
import { insertSvgSprite, spriteMarkup, toSymbol } from './svg-sprite'

describe('the SVG sprite', () => {
  it('turns an icon file into a symbol named after it, keeping its attributes', () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 24 24" fill="none"><path d="M1 1"/></svg>\n'
    expect(toSymbol('menu-home', svg)).toBe(
      '<symbol id="icon-menu-home" viewBox="0 0 24 24" fill="none"><path d="M1 1"/></symbol>',
    )
  })

  it('names symbols by file', () => {
    const markup = spriteMarkup({ '../assets/sprite/file-dir.svg': '<svg viewBox="0 0 1 1"></svg>' })
    expect(markup).toContain('<symbol id="icon-file-dir" viewBox="0 0 1 1"></symbol>')
  })

  it('is inserted once into the ready document with the menu icons', () => {
    insertSvgSprite()
    insertSvgSprite()
    expect(document.querySelectorAll('#__svg__icons__dom__')).toHaveLength(1)
    for (const name of ['menu-home', 'menu-system', 'menu-table', 'file-other']) {
      expect(document.getElementById(`icon-${name}`)?.tagName.toLowerCase()).toBe('symbol')
    }
  })
})
