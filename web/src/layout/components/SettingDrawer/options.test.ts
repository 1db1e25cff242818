import { describe, expect, it } from 'vitest'
import { acceptedThemeColor, repairedSettings } from './options'

describe('display settings', () => {
  it('puts stored values outside their options back to the defaults', () => {
    expect(repairedSettings({ layout: 'side' as never, tab: 'rounded', animate: 'spin' as never })).toEqual({
      layout: 'left',
      tab: 'rounded',
      animate: 'fade',
    })
  })

  it.each([
    ['#18A058', '#18A058'],
    ['#12345', undefined],
    ['rgb(1,2,3)', undefined],
  ])('takes %s as theme colour: %s', (hex, expected) => {
    expect(acceptedThemeColor(hex)).toBe(expected)
  })
})
