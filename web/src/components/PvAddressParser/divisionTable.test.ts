import { readFileSync } from 'node:fs'
import { createRequire } from 'node:module'
import { describe, expect, it } from 'vitest'
import { decodeDivisions, encodeDivisions, type Division } from './divisionTable'

const tablesFile = createRequire(import.meta.url)
  .resolve('address-smart-parse/package.json')
  .replace(/package\.json$/, 'dist/data/divisions.json')

describe('compact region tables', () => {
  it("gives back the parser's own tables exactly", () => {
    const tables = JSON.parse(readFileSync(tablesFile, 'utf8')) as Division[]
    expect(decodeDivisions(encodeDivisions(tables))).toStrictEqual(tables)
  })

  it.each<[string, Division[]]>([
    ['a code that does not extend its parent', [{ code: '33', name: '浙江省', children: [{ code: '3401', name: '合肥市' }] }]],
    ['a code with letters', [{ code: '33', name: '浙江省', children: [{ code: '33x1', name: '杭州市' }] }]],
    ['a name over two lines', [{ code: '33', name: '浙江\n省' }]],
    ['an empty list of children', [{ code: '33', name: '浙江省', children: [] }]],
    ['a field the text does not keep', [{ code: '33', name: '浙江省', short: '浙' } as Division]],
  ])('refuses %s', (_, tables) => {
    expect(() => encodeDivisions(tables)).toThrow(/cannot be written in the compact table/)
  })
})
