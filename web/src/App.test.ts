import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { mount } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import { checkAppUpdate } from '@/desktop'
import { handleCainiaoAuthCallback } from '@/startup/cainiao-auth'
import { reportLaunch } from '@/uni/stat'
import App from './App.vue'

vi.mock('@/desktop', () => ({ checkAppUpdate: vi.fn() }))
vi.mock('@/startup/cainiao-auth', () => ({ handleCainiaoAuthCallback: { launch: vi.fn() } }))
vi.mock('@/uni/stat', () => ({ reportLaunch: vi.fn() }))

beforeEach(() => {
  vi.useFakeTimers()
  vi.clearAllMocks()
  setActivePinia(createPinia())
})
afterEach(() => vi.useRealTimers())

describe('App', () => {
  it('reports the launch, runs the authorisation callback and checks for an update 1000 ms after mounting', () => {
    mount(App, { global: { stubs: ['router-view', 'a-config-provider'] } })
    expect(reportLaunch).toHaveBeenCalledOnce()
    expect(handleCainiaoAuthCallback.launch).toHaveBeenCalledOnce()
    vi.advanceTimersByTime(999)
    expect(checkAppUpdate).not.toHaveBeenCalled()
    vi.advanceTimersByTime(1)
    expect(checkAppUpdate).toHaveBeenCalledOnce()
  })
})
