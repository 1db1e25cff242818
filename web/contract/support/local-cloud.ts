import { afterAll } from 'vitest'
import { mkdtemp, writeFile } from 'node:fs/promises'
import { tmpdir } from 'node:os'
import path from 'node:path'
import { startCloud } from '../../../tests/support/local-cloud.mjs'
import { startPrintRelay } from '../../../tests/fakes/print-relay.mjs'
import { startLogistics } from '../../../tests/fakes/logistics.mjs'

// One fresh local cloud per test file, on free ports, with a fake relay for
// its cloud printers and a fake logistics platform.
const relayKey = 'contract-relay-key'
const relay = await startPrintRelay({
  key: relayKey,
  lkDevices: { LK1: [{ name: '前台', port: 1, driver_name: 'ESC' }] },
  lkKeys: { LK1: 'lk-secret-0042' },
})
const keyFolder = await mkdtemp(path.join(tmpdir(), 'pelor-relay-'))
const keyFile = path.join(keyFolder, 'key')
await writeFile(keyFile, relayKey, { mode: 0o600 })
const logisticsKey = 'contract-logistics-key'
const logistics = await startLogistics({ key: logisticsKey, subscribed: ['ems'] })
const logisticsKeyFile = path.join(keyFolder, 'logistics-key')
await writeFile(logisticsKeyFile, logisticsKey, { mode: 0o600 })
const cloud = await startCloud({
  printRelayUrl: relay.url,
  printRelayKeyFile: keyFile,
  logisticsUrl: logistics.url,
  logisticsKeyFile,
})

Object.assign(globalThis, {
  __contractEndpoint: cloud.gatewayUrl,
  __contractAdmin: cloud.admin,
  __contractPrintRelay: relay,
  __contractLogistics: logistics,
})

afterAll(async () => {
  await cloud.stop()
  await relay.stop()
  await logistics.stop()
})
