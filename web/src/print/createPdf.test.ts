import { describe, expect, it } from 'vitest'
import { createPdf } from './createPdf'

// A 1×1 white JPEG.
const PIXEL =
  'data:image/jpeg;base64,/9j/4AAQSkZJRgABAQEASABIAAD/2wBDAP//////////////////////////////////////////////////////////////////////////////////////wgALCAABAAEBAREA/8QAFBABAAAAAAAAAAAAAAAAAAAAAP/aAAgBAQABPxA='

describe('createPdf', () => {
  it('puts each image on its own landscape page of the panel size', () => {
    const doc = createPdf([PIXEL, PIXEL, PIXEL], { width: 241, height: 140, orient: 'landscape' })
    expect(doc.getNumberOfPages()).toBe(3)
    const size = doc.internal.pageSize
    expect([size.getWidth(), size.getHeight()].map((v) => Math.round(v))).toEqual([241, 140])
    for (let page = 1; page <= 3; page++) {
      const { topRightX, topRightY } = doc.getPageInfo(page).pageContext.mediaBox
      expect([topRightX, topRightY].map((v: number) => v.toFixed(2))).toEqual(['683.15', '396.85'])
    }
  })
})
