import { UAParser } from 'ua-parser-js'

const DEVICE_ID_KEY = '__DC_STAT_UUID'

function randomWords(count: number): Uint32Array {
  return crypto.getRandomValues(new Uint32Array(count))
}

function newDeviceId(): string {
  return Array.from(randomWords(20), (n) => n % 10).join('')
}

/** Browser, processor and device of this web view, with the device id kept in local storage. */
export function getDeviceInfo() {
  const parser = new UAParser(navigator.userAgent)
  const deviceId = localStorage.getItem(DEVICE_ID_KEY) || newDeviceId()
  localStorage.setItem(DEVICE_ID_KEY, deviceId)
  return { browser: parser.getBrowser(), cpu: parser.getCPU(), device: parser.getDevice(), deviceId }
}

function uuidFromBytes(bytes: Uint8Array): string {
  bytes[6] = (bytes[6] & 0x0f) | 0x40
  bytes[8] = (bytes[8] & 0x3f) | 0x80
  const hex = Array.from(bytes, (b) => b.toString(16).padStart(2, '0')).join('')
  return [hex.slice(0, 8), hex.slice(8, 12), hex.slice(12, 16), hex.slice(16, 20), hex.slice(20)].join('-')
}

function randomBytes(count: number): Uint8Array {
  const bytes = new Uint8Array(count)
  if (typeof globalThis.crypto?.getRandomValues === 'function') return crypto.getRandomValues(bytes)
  return bytes.map(() => Math.floor(Math.random() * 256))
}

/** A random version-4 UUID, lower-case 8-4-4-4-12. */
export function createUuid(): string {
  if (typeof globalThis.crypto?.randomUUID === 'function') return crypto.randomUUID()
  return uuidFromBytes(randomBytes(16))
}

export function randomHex(length = 10): string {
  return Array.from(randomWords(length), (n) => n.toString(16))
    .join('')
    .slice(0, length)
}

export function sleep(ms: number): Promise<void> {
  return new Promise((resolve) => setTimeout(resolve, ms))
}
