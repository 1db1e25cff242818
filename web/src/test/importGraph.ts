/// <reference types="node" />
import { readdirSync, readFileSync } from 'node:fs'
import { join, posix } from 'node:path'

/** Source texts by their path under the source folder ("router/index.ts"). */
export type SourceFiles = Map<string, string>

/** The files each file imports, by the same paths. */
export type ImportGraph = Map<string, string[]>

// `import … from`, `export … from`, `import '…'` and `import('…')`; the
// clause, which never runs into the next statement, tells a type-only import,
// which the build drops.
const IMPORT =
  /\b(?:import|export)\s+((?:(?!\b(?:import|export)\b)[\w$*{},\s])*?)\s*from\s*['"]([^'"]+)['"]|\bimport\s*\(?\s*['"]([^'"]+)['"]/g
const SUFFIXES = ['', '.ts', '.vue', '.js', '/index.ts', '/index.vue']

function typeOnly(clause: string): boolean {
  const trimmed = clause.trim()
  if (/^type\s/.test(trimmed)) return true
  const named = /^\{([^}]*)\}$/.exec(trimmed)
  if (!named) return false
  const names = named[1]
    .split(',')
    .map((name) => name.trim())
    .filter(Boolean)
  return names.length > 0 && names.every((name) => /^type\s/.test(name))
}

/** The import sources of a text that survive the build: static, re-exported and lazy. */
export function importSources(text: string): string[] {
  const sources: string[] = []
  for (const [, clause, fromSource, bareSource] of text.matchAll(IMPORT)) {
    if (fromSource !== undefined && !typeOnly(clause)) sources.push(fromSource)
    if (bareSource !== undefined) sources.push(bareSource)
  }
  return sources
}

/** A source as a path of the folder, or undefined for packages and files outside it. */
export function resolveSource(files: SourceFiles, importer: string, source: string): string | undefined {
  const bare = source.split('?')[0]
  let path: string
  if (bare.startsWith('@/')) path = bare.slice(2)
  else if (bare.startsWith('.')) path = posix.normalize(posix.join(posix.dirname(importer), bare))
  else return undefined
  return SUFFIXES.map((suffix) => path + suffix).find((candidate) => files.has(candidate))
}

export function importGraph(files: SourceFiles): ImportGraph {
  const graph: ImportGraph = new Map()
  for (const [file, text] of files) {
    const targets = importSources(text).map((source) => resolveSource(files, file, source))
    graph.set(file, [...new Set(targets.filter((target): target is string => target !== undefined))])
  }
  return graph
}

/** The client's own source files, tests left out. */
export function readSourceFiles(folder: string): SourceFiles {
  const files: SourceFiles = new Map()
  for (const entry of readdirSync(folder, { recursive: true, encoding: 'utf8' })) {
    const file = entry.split('\\').join('/')
    if (!/\.(ts|vue)$/.test(file) || /\.(test|bench)\.ts$/.test(file) || file.startsWith('test/')) continue
    files.set(file, readFileSync(join(folder, file), 'utf8'))
  }
  return files
}

// Strongly connected components (Tarjan); every one of more than one file,
// or a file importing itself, holds a circle.
function circularGroups(graph: ImportGraph): string[][] {
  const index = new Map<string, number>()
  const lowest = new Map<string, number>()
  const stack: string[] = []
  const onStack = new Set<string>()
  const groups: string[][] = []

  function visit(file: string) {
    index.set(file, index.size)
    lowest.set(file, index.get(file)!)
    stack.push(file)
    onStack.add(file)
    for (const target of graph.get(file) ?? []) {
      if (!index.has(target)) {
        visit(target)
        lowest.set(file, Math.min(lowest.get(file)!, lowest.get(target)!))
      } else if (onStack.has(target)) {
        lowest.set(file, Math.min(lowest.get(file)!, index.get(target)!))
      }
    }
    if (lowest.get(file) !== index.get(file)) return
    const group: string[] = []
    let member: string
    do {
      member = stack.pop()!
      onStack.delete(member)
      group.push(member)
    } while (member !== file)
    if (group.length > 1 || graph.get(file)?.includes(file)) groups.push(group.sort())
  }

  for (const file of graph.keys()) if (!index.has(file)) visit(file)
  return groups
}

// The shortest way from a group's first file back to itself, inside the group.
function circleThrough(graph: ImportGraph, group: string[]): string[] {
  const members = new Set(group)
  const start = group[0]
  const cameFrom = new Map<string, string>()
  const queue = [start]
  while (queue.length) {
    const file = queue.shift()!
    for (const target of graph.get(file) ?? []) {
      if (!members.has(target)) continue
      if (target === start) {
        const way = [file]
        while (way[0] !== start) way.unshift(cameFrom.get(way[0])!)
        return [...way, start]
      }
      if (!cameFrom.has(target)) {
        cameFrom.set(target, file)
        queue.push(target)
      }
    }
  }
  return [start]
}

/** One line per circle of imports: its files in a group, and one way round it. */
export function importCircles(graph: ImportGraph): string[] {
  return circularGroups(graph).map(
    (group) =>
      `${group.length} ${group.length === 1 ? 'file' : 'files'} (${group.join(', ')}): ${circleThrough(graph, group).join(' → ')}`,
  )
}
