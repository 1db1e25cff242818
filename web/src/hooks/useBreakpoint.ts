import { computed } from 'vue'
import { useWindowSize } from '@vueuse/core'

export type BreakpointName = 'xs' | 'sm' | 'md' | 'lg' | 'xl' | 'xxl'

/** Minimum window widths in pixels. */
export const BREAKPOINTS: Readonly<Record<BreakpointName, number>> = {
  xs: 576,
  sm: 576,
  md: 768,
  lg: 992,
  xl: 1200,
  xxl: 1600,
}

const LARGEST_FIRST: BreakpointName[] = ['xxl', 'xl', 'lg', 'md', 'sm', 'xs']

export function breakpointOf(width: number): BreakpointName {
  return LARGEST_FIRST.find((name) => width >= BREAKPOINTS[name]) ?? 'xs'
}

export function useBreakpoint() {
  const { width } = useWindowSize()
  const breakpoint = computed(() => breakpointOf(width.value))
  return { breakpoint }
}
