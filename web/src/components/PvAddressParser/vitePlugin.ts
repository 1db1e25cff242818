import { readFileSync } from 'node:fs'
import { fileURLToPath } from 'node:url'
import type { Plugin } from 'vite'
import { encodeDivisions } from './divisionTable.ts'

const TABLES = /[\\/]address-smart-parse[\\/]dist[\\/]data[\\/]divisions\.json$/
const COMPACT_ID = '\0address-divisions-compact'
const DECODER = fileURLToPath(new URL('./divisionTable.ts', import.meta.url))

/**
 * Ships the address parser's region tables as compact text decoded on load
 * instead of a megabyte-sized literal, which the web view's script engine
 * parses slowly; the chunk also halves. The parser gets the same array.
 */
export function compactAddressTables(): Plugin {
  let tablesFile = ''
  return {
    name: 'compact-address-tables',
    enforce: 'pre',
    async resolveId(source, importer, options) {
      if (!importer?.includes('address-smart-parse')) return null
      const resolved = await this.resolve(source, importer, { ...options, skipSelf: true })
      if (!resolved || !TABLES.test(resolved.id)) return null
      tablesFile = resolved.id
      return COMPACT_ID
    },
    load(id) {
      if (id !== COMPACT_ID) return null
      const table = encodeDivisions(JSON.parse(readFileSync(tablesFile, 'utf8')))
      return `module.exports = require(${JSON.stringify(DECODER)}).decodeDivisions(${JSON.stringify(table)})`
    },
  }
}
