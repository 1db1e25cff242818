/// <reference types="node" />
import { readdirSync, readFileSync } from 'node:fs'
import { dirname, join, posix } from 'node:path'
import { fileURLToPath } from 'node:url'
import { describe, expect, it } from 'vitest'

const SRC = join(dirname(fileURLToPath(import.meta.url)), '..')
const IMPORT = /(?:\bfrom\s*|\bimport\s*\(?\s*)['"]([^'"]+)['"]/g

/** The source files of a folder, tests left out, with every import as an "@/" path. */
function importsOf(folder: string): { file: string; imports: string[] }[] {
  return readdirSync(join(SRC, folder), { recursive: true, encoding: 'utf8' })
    .filter((file) => /\.(ts|vue)$/.test(file) && !file.endsWith('.test.ts'))
    .map((file) => {
      const fromFolder = posix.dirname(posix.join(folder, file.split('\\').join('/')))
      const text = readFileSync(join(SRC, folder, file), 'utf8')
      const imports = [...text.matchAll(IMPORT)].map(([, spec]) =>
        spec.startsWith('.') ? '@/' + posix.normalize(posix.join(fromFolder, spec)) : spec,
      )
      return { file: posix.join(folder, file), imports }
    })
}

function offending(folder: string, forbidden: RegExp): string[] {
  return importsOf(folder).flatMap(({ file, imports }) =>
    imports.filter((source) => forbidden.test(source)).map((source) => `${file} imports ${source}`),
  )
}

describe('the request layer', () => {
  it.each([
    ['http', /^@\/(router|stores)(\/|$)/],
    ['uni', /^@\/(router|stores|http)(\/|$)/],
  ])('%s/ imports nothing it must not', (folder, forbidden) => {
    expect(offending(folder, forbidden)).toEqual([])
  })

  // Guards the check itself: a relative import must be seen as the folder it reaches.
  it('reads relative imports as the folder they reach', () => {
    const client = importsOf('http').find(({ file }) => file === 'http/client.ts')
    expect(client?.imports).toContain('@/http/cloud')
  })
})
