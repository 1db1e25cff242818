/**
 * Scripts run guarded in the designer too, but the author must get back the
 * texts they wrote: each guarded text remembers its original. A text that
 * may not run (refused word, not one expression) runs as a no-op stand-in
 * until the author mends it; saving then names what is wrong.
 */
import { guardScript } from '../guard/deadline'
import { forEachScript, refusedWord } from '../guard/scriptOptions'

export class GuardedScripts {
  private readonly originals = new Map<string, string>()
  private standIns = 0

  /** The text to hand to the print library in place of what the author wrote. */
  guard(text: string): string {
    if (this.originals.has(text)) return text
    const guarded = refusedWord(text) === undefined ? guardScript(text) : undefined
    const runnable = guarded ?? `(function(){return ''}/*${++this.standIns}*/)`
    this.originals.set(runnable, text)
    return runnable
  }

  /** What the author wrote, for a text the library holds. */
  original(text: string): string {
    return this.originals.get(text) ?? text
  }

  /** A copy of template JSON with every script guarded. */
  guardAll<T>(data: T): T {
    const copy = structuredClone(data)
    forEachScript(copy, (holder, key) => (holder[key] = this.guard(holder[key])))
    return copy
  }

  /** Template JSON with every script back as written (changed in place). */
  restoreAll<T>(data: T): T {
    forEachScript(data, (holder, key) => (holder[key] = this.original(holder[key])))
    return data
  }
}
