/** Outside links: web, mail and telephone addresses. */
export function isExternal(path: string): boolean {
  return /^(https?:|mailto:|tel:)/.test(path)
}

/** "/sales/orders/ordersList" → "SalesOrdersOrdersList"; empty for an empty path or an outside link. */
export function pathToRouteName(path: string): string {
  if (!path || isExternal(path)) return ''
  return path
    .replace(/([a-z])([A-Z])/g, '$1 $2')
    .replace(/([a-zA-Z])(\d)/g, '$1 $2')
    .replace(/(\d)([a-zA-Z])/g, '$1 $2')
    .split(/[^a-zA-Z0-9]+/)
    .filter(Boolean)
    .map((w) => w[0].toUpperCase() + w.slice(1).toLowerCase())
    .join('')
}
