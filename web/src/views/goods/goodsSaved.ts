import { readonly, ref } from 'vue'
import { forgetGoods } from '@/hooks/cache/useGoods'

const saves = ref(0)

/** Counts the goods the editor has saved, so that lists kept alive in their tabs know to reload. */
export const goodsSaves = readonly(saves)

/** A saved goods: lists kept alive reload, and its cached record goes. */
export function noteGoodsSaved(goodsId: string): void {
  forgetGoods([goodsId])
  saves.value += 1
}
