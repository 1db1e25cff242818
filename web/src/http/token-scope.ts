import { config } from '@/config'

const cloudHost = new URL(config.cloud.envs.default.endpoint).hostname

/**
 * The session token travels only to the local cloud's own host (its gateway
 * and its file storage), never to any other address the instance may reach.
 */
export function isCloudAddress(url: string | undefined, baseURL?: string): boolean {
  try {
    const base = new URL(baseURL ?? '/', window.location.href)
    const target = new URL(url ?? '', base)
    return (target.protocol === 'http:' || target.protocol === 'https:') && target.hostname === cloudHost
  } catch {
    return false
  }
}
