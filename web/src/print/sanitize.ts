import DOMPurify from 'dompurify'

/** Rendered pages as they may leave the print frame: markup and styles, no code. */
export function sanitizePrintHtml(html: string): string {
  return DOMPurify.sanitize(html, { ADD_TAGS: ['style'], FORCE_BODY: true })
}
