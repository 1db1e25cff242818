/**
 * The print library reads local storage while it loads; an opaque frame's
 * storage throws, so the frame gets one that lives and dies with it.
 */
class MemoryStorage implements Storage {
  private readonly items = new Map<string, string>()
  get length() {
    return this.items.size
  }
  clear() {
    this.items.clear()
  }
  getItem(key: string) {
    return this.items.get(String(key)) ?? null
  }
  key(index: number) {
    return [...this.items.keys()][index] ?? null
  }
  removeItem(key: string) {
    this.items.delete(String(key))
  }
  setItem(key: string, value: string) {
    this.items.set(String(key), String(value))
  }
}

Object.defineProperty(window, 'localStorage', { value: new MemoryStorage(), configurable: true })
