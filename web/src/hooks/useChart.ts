import { computed } from 'vue'
import { useAppStore } from '@/stores/app'

/** Chart options recomputed whenever the theme changes. */
export function useChart<T>(optionFn: (isDark: boolean) => T) {
  const appStore = useAppStore()
  const option = computed(() => optionFn(appStore.theme === 'dark'))
  return { option }
}
