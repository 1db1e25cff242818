/** The warehouse's type filter. */
export const LIBRARY_TYPES = [
  { label: '全 部', value: '' },
  { label: '标 准', value: 'standard' },
  { label: '小 票', value: 'ticket' },
  { label: '标 签', value: 'tag' },
  { label: '面 单', value: 'paster' },
  { label: '其 他', value: 'other' },
] as const

const SIZES: Readonly<Record<string, readonly { label: string; value: string }[]>> = {
  standard: [
    { label: 'A4', value: 'a4' },
    { label: '241x140mm', value: 'd241x140mm' },
    { label: '241x93mm', value: 'd241x93mm' },
    { label: '190x130mm', value: 'd190x130mm' },
  ],
  ticket: [
    { label: '58mm', value: 'x58mm' },
    { label: '80mm', value: 'x80mm' },
    { label: '110mm', value: 'x110mm' },
  ],
}

/** The size filter a template type offers; none for types without sizes. */
export function librarySizes(type: string): { label: string; value: string }[] {
  const sizes = SIZES[type]
  return sizes ? [{ label: '全 部', value: '' }, ...sizes] : []
}
