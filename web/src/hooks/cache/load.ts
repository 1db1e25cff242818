import type { Ref } from 'vue'

export interface CacheOptions {
  /** Called after a successful load. */
  onSuccess?: () => void
}

/**
 * Runs one cache load with its loading flag. A failure leaves the list as it was:
 * the request layer has already shown the error.
 */
export async function runLoad<T>(loading: Ref<boolean>, target: Ref<T>, fetch: () => Promise<T>): Promise<boolean> {
  loading.value = true
  try {
    target.value = await fetch()
    return true
  } catch {
    return false
  } finally {
    loading.value = false
  }
}
