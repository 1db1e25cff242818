/** Adds a style sheet to the page; settles once it is in force or has failed to load. */
export function loadStyleSheet(href: string): Promise<void> {
  return new Promise((resolve, reject) => {
    const link = document.createElement('link')
    link.rel = 'stylesheet'
    link.href = href
    link.addEventListener('load', () => resolve())
    link.addEventListener('error', () => reject(new Error(`cannot load the style sheet ${href}`)))
    document.head.append(link)
  })
}
