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
