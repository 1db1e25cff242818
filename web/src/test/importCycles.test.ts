/// <reference types="node" />
import { dirname, join } from 'node:path'
import { fileURLToPath } from 'node:url'
import { describe, expect, it } from 'vitest'
import { importCircles, importGraph, readSourceFiles, type SourceFiles } from './importGraph'

const SRC = join(dirname(fileURLToPath(import.meta.url)), '..')

const circlesOf = (files: Record<string, string>) => importCircles(importGraph(new Map(Object.entries(files))))

describe('import circles', () => {
  it('the client has none', () => {
    expect(importCircles(importGraph(readSourceFiles(SRC)))).toEqual([])
  })

  it('are found when one is planted in the client', () => {
    const files: SourceFiles = readSourceFiles(SRC)
    files.set('utils/auth.ts', `import router from '@/router'\n${files.get('utils/auth.ts')}`)
    const [circle, ...others] = importCircles(importGraph(files))
    expect(others).toEqual([])
    expect(circle).toMatch(/^\d+ files \(.*router\/index\.ts.*utils\/auth\.ts.*\): /)
  })

  it.each([
    ['a static import', `import { b } from '@/b'`],
    ['a relative import across lines', `import {\n  b,\n  c,\n} from './b.ts'`],
    ['a lazy import', `const load = () => import('./b')`],
    ['a re-export', `export * from './b'`],
    ['an import for its effect', `import '@/b'`],
    ['a value beside a type', `import { type B, b } from './b'`],
  ])('close through %s', (_, line) => {
    expect(circlesOf({ 'a.ts': line, 'b.ts': `import a from './a'` })).toEqual(['2 files (a.ts, b.ts): a.ts → b.ts → a.ts'])
  })

  it.each([
    ['a type-only import', `import type { B } from './b'`],
    ['named types only', `import { type B, type C } from './b'`],
    ['a type-only re-export', `export type { B } from './b'`],
    ['a package of the same name', `import b from 'b'`],
    ['a type-only import after an export', `export default 1\nexport { x }\nimport type { B } from './b'`],
  ])('do not close through %s', (_, line) => {
    expect(circlesOf({ 'a.ts': line, 'b.ts': `import a from './a'` })).toEqual([])
  })

  it('resolve folders, components and queries, and name one way round each circle', () => {
    const circles = circlesOf({
      'stores/user.ts': `import { x } from '@/layout'`,
      'layout/index.vue': `<script setup lang="ts">\nimport icon from '../assets/a.svg?raw'\nimport Menu from './Menu.vue'\n</script>`,
      'layout/Menu.vue': `<script setup lang="ts">\nimport { useUserStore } from '@/stores/user'\n</script>`,
      'assets/a.svg': '',
      'self.ts': `export const load = () => import('./self')`,
    })
    expect(circles).toEqual([
      '3 files (layout/Menu.vue, layout/index.vue, stores/user.ts): layout/Menu.vue → stores/user.ts → layout/index.vue → layout/Menu.vue',
      '1 file (self.ts): self.ts → self.ts',
    ])
  })
})
