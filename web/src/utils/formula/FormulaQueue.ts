/** First in, first out. */
export class FormulaQueue<T> {
  private readonly items: T[] = []
  private head = 0

  enqueue(item: T): void {
    this.items.push(item)
  }

  dequeue(): T | undefined {
    return this.head < this.items.length ? this.items[this.head++] : undefined
  }

  hasNext(): boolean {
    return this.head < this.items.length
  }
}
