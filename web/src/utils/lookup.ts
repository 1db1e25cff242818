type Entry = Record<string, any>

/** The `field` of the first entry whose `key` equals value, else empty text. */
export function getTypeField(list: readonly Entry[] | null | undefined, value: unknown, key = 'value', field = 'name'): any {
  const entry = list?.find((item) => item[key] === value)
  return entry?.[field] ?? ''
}

/** The label of a dictionary or enumeration value. */
export function getTypeName(list: readonly Entry[] | null | undefined, value: unknown, key = 'value'): string {
  return getTypeField(list, value, key, 'name')
}
