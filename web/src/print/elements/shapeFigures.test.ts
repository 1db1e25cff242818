import { describe, expect, it } from 'vitest'
import { partText, COMPOSITES } from './composites'
import { polygonSides, safeColor, shapeSvg } from './shapeFigures'

describe('shape markup', () => {
  it.each([
    [undefined, 5],
    ['8', 8],
    [2, 5],
    [40, 12],
    ['x', 5],
  ])('polygon sides %j → %d', (value, sides) => {
    expect(polygonSides(value)).toBe(sides)
  })

  it('draws the polygon with its sides and the border options', () => {
    const svg = shapeSvg('polygon', { polygonSides: 6, borderColor: '#ff0000', borderWidth: 3, borderStyle: 'dotted' })
    expect(/points="([^"]+)"/.exec(svg)![1].split(' ')).toHaveLength(6)
    expect(svg).toContain('stroke="#ff0000" stroke-width="4" stroke-dasharray="4 4"')
    expect(shapeSvg('arc', { backgroundColor: '#00ff00' })).toContain('fill="none"')
  })

  it('admits colours only', () => {
    expect(safeColor('#ff0000cc')).toBe('#ff0000cc')
    expect(safeColor('red" onload="x')).toBeUndefined()
    expect(shapeSvg('rhombus', { borderColor: '"/><script>', backgroundColor: 'url(x)' })).not.toMatch(/script|url/)
  })

  it('composite parts show their titles while designing', () => {
    expect(COMPOSITES.compositeImageText.parts.map((part) => partText(part, undefined))).toEqual(['图片', '说明'])
  })
})
