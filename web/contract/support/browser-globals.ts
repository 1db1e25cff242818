/// <reference types="node" />
// The few browser objects the client's request path reads, for Node.
class MemoryStorage {
  private entries = new Map<string, string>()
  get length(): number {
    return this.entries.size
  }
  key(index: number): string | null {
    return [...this.entries.keys()][index] ?? null
  }
  getItem(key: string): string | null {
    return this.entries.get(key) ?? null
  }
  setItem(key: string, value: string): void {
    this.entries.set(key, String(value))
  }
  removeItem(key: string): void {
    this.entries.delete(key)
  }
  clear(): void {
    this.entries.clear()
  }
}

Object.assign(globalThis, {
  window: globalThis,
  localStorage: new MemoryStorage(),
  sessionStorage: new MemoryStorage(),
  location: new URL('http://localhost/'),
  devicePixelRatio: 1,
  screen: { width: 1920, height: 1080 },
})
if (typeof navigator === 'undefined') {
  Object.assign(globalThis, { navigator: { userAgent: `Node.js/${process.versions.node}`, language: 'zh-CN' } })
}
