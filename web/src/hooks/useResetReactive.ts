import { reactive } from 'vue'
import { cloneDeep } from 'lodash-es'

/** Form state that can be put back to its initial value. */
export function useResetReactive<T extends object>(initial: T) {
  const state = reactive(cloneDeep(initial)) as T
  function reset() {
    for (const key of Object.keys(state)) delete (state as Record<string, unknown>)[key]
    Object.assign(state, cloneDeep(initial))
  }
  return [state, reset] as const
}
