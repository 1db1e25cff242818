// Fails when a value of a cloud-only setting group appears anywhere in the
// built web client: those settings must never reach the user's machine.
import { readFileSync, readdirSync, statSync } from 'node:fs'
import { join } from 'node:path'

const CLOUD_ONLY_GROUPS = ['cloudPrint', 'logistics']

const [settingsFile, distDir] = process.argv.slice(2)
const settings = JSON.parse(readFileSync(settingsFile, 'utf8'))

function leafValues(value) {
  if (value && typeof value === 'object') return Object.values(value).flatMap(leafValues)
  return typeof value === 'string' && value.length >= 4 ? [value] : []
}

function files(dir) {
  return readdirSync(dir).flatMap((name) => {
    const path = join(dir, name)
    return statSync(path).isDirectory() ? files(path) : [path]
  })
}

const secrets = CLOUD_ONLY_GROUPS.flatMap((group) => leafValues(settings[group]))
const leaks = []
for (const file of files(distDir)) {
  const text = readFileSync(file).toString('latin1')
  for (const secret of secrets) {
    if (text.includes(Buffer.from(secret, 'utf8').toString('latin1'))) leaks.push(file)
  }
}
if (leaks.length) {
  console.error(`A cloud-only setting's value is in the web build: ${[...new Set(leaks)].join(', ')}`)
  process.exit(1)
}
