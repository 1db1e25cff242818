import type { Router } from 'vue-router'

type ViewLoader = () => Promise<unknown>

/** Fetches the code of the screen at `path` ahead of a navigation that is likely to follow. */
export function preloadRoute(router: Router, path: string): void {
  for (const record of router.resolve(path).matched) {
    const view = record.components?.default
    // A lazily loaded screen is a loader function; the router tells it from a functional component the same way.
    if (typeof view === 'function' && !('displayName' in view)) {
      // A failed fetch is reported by the navigation itself, which loads again.
      void (view as ViewLoader)().catch(() => undefined)
    }
  }
}
