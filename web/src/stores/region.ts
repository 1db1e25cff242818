import { defineStore } from 'pinia'
import type {} from 'pinia-plugin-persistedstate'
import { ref } from 'vue'
import { commonApi, type Region } from '@/api/common'

export interface RegionOption {
  label: string
  value: string
  isLeaf?: boolean
  children?: RegionOption[]
}

/**
 * Cities without districts (东莞, 中山, 儋州) answer themselves as their only district;
 * that record names no region of its own.
 */
const isSelfParented = (region: Region) => region.code === region.parent_code

const isTopLevel = (region: Region) => !region.type

const toOption = (region: Region): RegionOption => ({ label: region.name, value: region.code, isLeaf: region.type === 2 })

/** The cascader tree of the given regions, linked by parent code; a city without districts is a leaf. */
export function buildRegionTree(regions: readonly Region[]): RegionOption[] {
  const nodes = new Map<string, RegionOption>()
  for (const region of regions) {
    if (!isSelfParented(region) && !nodes.has(region.code)) nodes.set(region.code, toOption(region))
  }
  const roots: RegionOption[] = []
  for (const region of regions) {
    const node = nodes.get(region.code)
    if (!node || isSelfParented(region)) continue
    const parent = nodes.get(region.parent_code)
    if (parent) (parent.children ??= []).push(node)
    else if (isTopLevel(region)) roots.push(node)
  }
  for (const node of nodes.values()) {
    if (node.children && !node.children.length) delete node.children
  }
  return roots
}

/** Province, city and the region itself, as far as they are stored; a city without districts gives two. */
export function regionPathCodes(code: string): string[] {
  return [...new Set([code.slice(0, 2) + '0000', code.slice(0, 4) + '00', code])]
}

/** Regions fetched so far, kept in local storage: each code once. */
export const useRegionStore = defineStore(
  'region',
  () => {
    const regions = ref<Region[]>([])

    function add(list: readonly Region[]): void {
      const known = new Set(regions.value.map((r) => r.code))
      for (const region of list) {
        if (isSelfParented(region) || known.has(region.code)) continue
        known.add(region.code)
        regions.value.push(region)
      }
    }

    function stored(parentCode: string): Region[] {
      return regions.value.filter((r) => (parentCode ? r.parent_code === parentCode : isTopLevel(r)))
    }

    /** The children of a region (the provinces for an empty code), fetched when none are stored. */
    async function getData(parentCode = ''): Promise<Region[]> {
      const children = stored(parentCode)
      if (children.length) return children
      const { data } = await commonApi.getRegions({ parentCode })
      const answer = (data ?? []).filter((r) => !isSelfParented(r))
      add(answer)
      return answer
    }

    function getNames(code: string): string[] {
      const byCode = new Map(regions.value.map((r) => [r.code, r.name]))
      return regionPathCodes(code).flatMap((c) => (byCode.has(c) ? [byCode.get(c)!] : []))
    }

    /** The provinces, the cities of the code's province and the districts of its city. */
    async function getPathOptions(code: string): Promise<RegionOption[]> {
      const [province, city] = regionPathCodes(code)
      await getData('')
      await getData(province)
      if (city !== province) await getData(city)
      return buildRegionTree(regions.value.filter((r) => isTopLevel(r) || r.parent_code === province || r.parent_code === city))
    }

    function clear(): void {
      regions.value = []
    }

    return { regions, getData, getNames, getPathOptions, clear }
  },
  { persist: { key: 'region', storage: localStorage } },
)
