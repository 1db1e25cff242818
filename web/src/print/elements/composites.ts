/**
 * Composite elements: a few fixed parts laid out in one element. A part
 * addresses a field of the object the composite's own field gives; while
 * designing (no record) each part shows its title.
 */
export interface CompositePart {
  type: 'text' | 'image'
  title: string
  field?: string
  left: number
  top: number
  width: number
  height: number
  hideTitle?: boolean
  fontSize?: number
  fontWeight?: string
}

export interface Composite {
  title: string
  parts: CompositePart[]
}

export const COMPOSITES: Record<string, Composite> = {
  compositeLabelValue: {
    title: '标签+值',
    parts: [
      { type: 'text', title: '姓名', field: 'name', left: 0, top: 0, width: 50, height: 20, hideTitle: true },
      { type: 'text', title: '值', field: 'value', left: 60, top: 0, width: 120, height: 20, hideTitle: true },
    ],
  },
  compositeHeader: {
    title: '标题+内容',
    parts: [
      { type: 'text', title: '标题', field: 'header', left: 0, top: 0, width: 180, height: 25, fontSize: 14, fontWeight: 'bold' },
      { type: 'text', title: '内容', field: 'content', left: 0, top: 30, width: 180, height: 20, fontSize: 10 },
    ],
  },
  compositeImageText: {
    title: '图片+说明',
    parts: [
      { type: 'image', title: '图片', left: 0, top: 0, width: 60, height: 60 },
      { type: 'text', title: '说明', field: 'description', left: 70, top: 0, width: 120, height: 60 },
    ],
  },
}

/** The composite an element's options name, found by its key or, failing that, its title. */
export function compositeOf(options: { composite?: unknown }, title?: string): Composite | undefined {
  const key = typeof options.composite === 'string' ? options.composite : ''
  if (Object.hasOwn(COMPOSITES, key)) return COMPOSITES[key]
  return Object.values(COMPOSITES).find((composite) => composite.title === title)
}

/** The text a part prints: its title while designing, else the record's value (and its title unless hidden). */
export function partText(part: CompositePart, data: unknown): string {
  if (data === undefined) return part.title
  const source = data && typeof data === 'object' ? (data as Record<string, unknown>) : {}
  const value = part.field && Object.hasOwn(source, part.field) ? source[part.field] : ''
  const text = value === null || value === undefined || typeof value === 'object' ? '' : String(value)
  return part.hideTitle ? text : `${part.title}：${text}`
}
