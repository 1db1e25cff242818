import { describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { createPinia } from 'pinia'
import MainView from './MainView.vue'
import { DEFAULT_TIMEOUT } from '@/print/frame/channel'

const frame = vi.hoisted(() => ({ request: vi.fn() }))
vi.mock('@/print/frame/frameElement', () => ({
  sandboxedFrame: () => ({ open: async () => undefined, exists: () => true, drop: () => undefined, channel: frame }),
}))
const exported = vi.hoisted(() => ({ exportPages: vi.fn() }))
vi.mock('@/print/printPaths', async (original) => ({ ...(await original<object>()), ...exported }))

describe('the preview frame', () => {
  it('gives picture capture more time per rendered page, the render itself the usual limit', async () => {
    frame.request.mockImplementation(async (type: string) =>
      type === 'render' ? { panels: 1, pages: 10 } : [new ArrayBuffer(1)],
    )
    exported.exportPages.mockImplementation(async (pages) => pages.pdf(false))
    const view = mount(MainView, { global: { plugins: [createPinia()] } }).vm as any

    await view.show({ _id: 'a4', name: 'A4', data: { panels: [{}] } }, [{ ordersType: 'sales' }])
    await view.doExport({ type: 'PDF' })

    const limits = Object.fromEntries(frame.request.mock.calls.map(([type, , options]) => [type, options?.timeout]))
    expect(limits.render).toBeUndefined()
    expect(limits.pdf).toBeGreaterThanOrEqual(DEFAULT_TIMEOUT + 10 * 3000)
  })
})
