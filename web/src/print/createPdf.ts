import { jsPDF } from 'jspdf'

export interface PdfPageSize {
  width: number
  height: number
  unit?: 'mm' | 'pt' | 'px'
  orient?: 'portrait' | 'landscape'
}

export type PdfImage = string | Uint8Array | HTMLCanvasElement

/** One page per image, each image filling its page. */
export function createPdf(images: PdfImage[], { width, height, unit = 'mm', orient = 'portrait' }: PdfPageSize): jsPDF {
  try {
    const doc = new jsPDF({ orientation: orient, unit, format: [width, height], compress: true })
    images.forEach((image, i) => {
      if (i > 0) doc.addPage([width, height], orient)
      doc.addImage(image, 'JPEG', 0, 0, width, height)
    })
    return doc
  } catch (error) {
    throw new Error('createPdf fail', { cause: error })
  }
}
