import { vi } from 'vitest'

// What the request layer shows or navigates to has no screen in Node; the
// stubs record it so that the tests can read the texts a user would see.
vi.mock('@arco-design/web-vue', () => ({
  Message: { error: vi.fn(), clear: vi.fn() },
  Notification: { error: vi.fn() },
}))
vi.mock('nprogress', () => ({ default: { configure: vi.fn(), start: vi.fn(), done: vi.fn() } }))
vi.mock('@/router', () => ({ default: { replace: vi.fn() } }))
