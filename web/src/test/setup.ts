/// <reference types="node" />
import { vi } from 'vitest'

// Vitest turns the build's process.env defines into texts; the cloud client
// library parses some of them as JSON, so an undefined one must stay absent.
for (const [key, value] of Object.entries(process.env)) {
  if (value === 'undefined') delete process.env[key]
}

// The progress bar finishes on timers that can outlive a test file's
// document; no test looks at the bar itself.
vi.mock('@/http/progress', () => ({ startProgress: vi.fn(), finishProgress: vi.fn() }))

// A wait's limit only stops a hang: on a busy machine a condition that comes
// at once on a quiet one may take far longer than Vitest's one second.
const WAIT_LIMIT_MS = 120_000
const withLimit = (options?: number | { interval?: number; timeout?: number }) =>
  typeof options === 'number' ? { timeout: options } : { timeout: WAIT_LIMIT_MS, ...options }
const { waitFor, waitUntil } = vi
vi.waitFor = ((callback, options) => waitFor(callback, withLimit(options))) as typeof vi.waitFor
vi.waitUntil = ((callback, options) => waitUntil(callback, withLimit(options))) as typeof vi.waitUntil
