import { afterAll } from 'vitest'
import { mkdtemp, writeFile } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import path from 'node:path'
import { startCloud } from '../../../tests/support/local-cloud.mjs'
import { startPrintRelay } from '../../../tests/fakes/print-relay.mjs'

// One fresh local cloud per test file, on free ports, with a fake relay for
// its cloud printers.
const relayKey = 'contract-relay-key'
const relay = await startPrintRelay({
  key: relayKey,
  lkDevices: { LK1: [{ name: '前台', port: 1, driver_name: 'ESC' }] },
  lkKeys: { LK1: 'lk-secret-0042' },
})
const keyFile = path.join(await mkdtemp(path.join(tmpdir(), 'pelor-relay-')), 'key')
await writeFile(keyFile, relayKey, { mode: 0o600 })
const cloud = await startCloud({ printRelayUrl: relay.url, printRelayKeyFile: keyFile })

Object.assign(globalThis, { __contractEndpoint: cloud.gatewayUrl, __contractAdmin: cloud.admin, __contractPrintRelay: relay })

afterAll(async () => {
  await cloud.stop()
  await relay.stop()
})
