import { afterAll } from 'vitest'
import { startCloud } from '../../../tests/support/local-cloud.mjs'

// One fresh local cloud per test file, on free ports.
const cloud = await startCloud()

Object.assign(globalThis, { __contractEndpoint: cloud.gatewayUrl, __contractAdmin: cloud.admin })

afterAll(() => cloud.stop())
