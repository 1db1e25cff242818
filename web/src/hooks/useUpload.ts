import { computed } from 'vue'
import { useUserStore } from '@/stores/user'

/**
 * The storage folder for a kind of upload: the company's own folder for the
 * kind, or the user's own folder for an avatar.
 */
export function useUpload({ type }: { type: string }) {
  const userStore = useUserStore()
  const cloudPath = computed(() =>
    type === 'avatar' ? `cloud-file/${userStore.userId}/avatar/` : `cloud-file/${userStore.companyId}/${type}/`,
  )
  return { cloudPath }
}
