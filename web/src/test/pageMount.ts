import { afterEach, beforeAll, beforeEach } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import { createMemoryHistory, createRouter, RouterView } from 'vue-router'
import type { AxiosAdapter } from 'axios'
import ArcoVue, { Modal } from '@arco-design/web-vue'
import ArcoVueIcon from '@arco-design/web-vue/es/icon'
import { createPinia, setActivePinia } from 'pinia'
import { send } from '@/api/send'
import { httpInstance } from '@/http/instance'
import { uniTransport } from '@/http/uni-transport'
import { installUni } from '@/uni'

let mounted: VueWrapper | undefined

/**
 * Sends the file's client calls to `gateway`, gives each test a fresh store,
 * and takes the mounted page and whatever it left in the body away after it.
 */
export function usePageGateway(gateway: { adapter: AxiosAdapter }): void {
  beforeAll(async () => {
    installUni(uniTransport)
    httpInstance.defaults.adapter = gateway.adapter
    // The client library signs in anonymously once, on timers of its own.
    await send('system/ping')
  })
  beforeEach(() => setActivePinia(createPinia()))
  afterEach(() => {
    mounted?.unmount()
    mounted = undefined
    document.body.innerHTML = ''
  })
}

/** Mounts `page` as the router shows it at `at`, with a store of its own, and waits until it has settled. */
export async function mountAsPage(
  page: object,
  props: Record<string, unknown> = {},
  { path = '/', at = '/' }: { path?: string; at?: string } = {},
): Promise<VueWrapper> {
  const router = createRouter({ history: createMemoryHistory(), routes: [{ path, component: page, props }] })
  await router.push(at)
  const pinia = createPinia()
  setActivePinia(pinia)
  mounted = mount(RouterView, {
    global: { plugins: [router, pinia, ArcoVue, ArcoVueIcon], stubs: { IconBorder: true, IconColumnHeight: true } },
    attachTo: document.body,
  })
  // Dialogs opened from the page take its app context.
  Modal._context = mounted.vm.$.appContext
  await flushPromises()
  return mounted
}
