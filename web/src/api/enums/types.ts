export type TagColor = 'arcoblue' | 'orange' | 'purple' | 'cyan' | 'green' | 'red' | 'gray'

export interface EnumEntry<V = number> {
  name: string
  value: V
}

export interface ColorEntry<V = number> extends EnumEntry<V> {
  color: TagColor
}

/** A document state; `next` labels the step that follows, shown by the state cell. */
export interface StatusEntry extends ColorEntry {
  next?: string
}
