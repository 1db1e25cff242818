/** The options of every picture element of a template's JSON whose source is a web address. */
export function forEachImage(node: unknown, visit: (options: Record<string, any>) => void) {
  if (Array.isArray(node)) return node.forEach((item) => forEachImage(item, visit))
  if (!node || typeof node !== 'object') return
  const element = node as Record<string, any>
  if (element.printElementType?.type === 'image' && /^https?:\/\//i.test(element.options?.src ?? '')) visit(element.options)
  Object.values(element).forEach((value) => forEachImage(value, visit))
}
