import { readonly, ref } from 'vue'

const saves = ref(0)

/** Counts the goods the editor has saved, so that lists kept alive in their tabs know to reload. */
export const goodsSaves = readonly(saves)

export function noteGoodsSaved(): void {
  saves.value += 1
}
