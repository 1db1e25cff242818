import { computed } from 'vue'
import { useWindowSize } from '@vueuse/core'

/** Wider than 768 pixels counts as a desktop window; narrower ones fold the side menus away. */
export function useDevice() {
  const { width } = useWindowSize()
  const isDesktop = computed(() => width.value > 768)
  return { isDesktop }
}
