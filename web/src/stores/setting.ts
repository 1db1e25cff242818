import { defineStore } from 'pinia'
import type {} from 'pinia-plugin-persistedstate'
import { ref } from 'vue'
import { getDefaultTableColumns } from '@/api/enums/ordersColumns'
import { settingApi } from '@/api/system/setting'
import type { AnyRecord } from '@/api/types'
import defaults from '../../../cloud/data/setting-defaults.json'

/** Every settings group with the values it has until the company saves it; shared with the cloud. */
export const settingDefaults: Readonly<Record<string, Readonly<AnyRecord>>> = defaults

/**
 * Company settings by group and order-form layouts by name, kept in local storage
 * so screens open with the last known values; the cloud holds the truth.
 */
export const useSettingStore = defineStore(
  'setting',
  () => {
    const systemSets = ref<Record<string, AnyRecord>>({})
    const themeSets = ref<Record<string, any>>({})

    /** The stored group over its defaults. */
    function getSystemSet(group: string): AnyRecord {
      return { ...settingDefaults[group], ...systemSets.value[group] }
    }

    async function loadSystemSet(group: string): Promise<AnyRecord | undefined> {
      try {
        const { data } = await settingApi.getSettingData({ name: group })
        if (!data) return undefined
        systemSets.value[group] = data.data ?? {}
        return systemSets.value[group]
      } catch {
        return undefined
      }
    }

    async function initSystemSet(groups: string[]): Promise<void> {
      try {
        const { data } = await settingApi.getSettings({ names: groups })
        for (const { name, data: values } of data ?? []) {
          systemSets.value[name] = { ...systemSets.value[name], ...values }
        }
      } catch {
        // keep what the store held
      }
    }

    async function saveSystemSet(group: string, values: AnyRecord): Promise<true> {
      await settingApi.saveSettingData({ data: values, name: group })
      systemSets.value[group] = values
      return true
    }

    async function loadThemeSet(name: string): Promise<unknown> {
      try {
        const { data } = await settingApi.getThemeData({ name })
        if (!data) return undefined
        themeSets.value[name] = data.data
        return data.data
      } catch {
        return undefined
      }
    }

    function getThemeSet(name: string): any {
      return themeSets.value[name] ?? {}
    }

    /** Stored at once, so the screen shows it even when the cloud refuses. */
    async function saveThemeSet(name: string, value: unknown): Promise<true> {
      themeSets.value[name] = value
      await settingApi.saveThemeData({ data: value, name })
      return true
    }

    function getTableColumns(kind = 'sales') {
      return getDefaultTableColumns(kind)
    }

    function clearAll(): void {
      systemSets.value = {}
      themeSets.value = {}
    }

    return {
      systemSets,
      themeSets,
      getSystemSet,
      loadSystemSet,
      initSystemSet,
      saveSystemSet,
      loadThemeSet,
      getThemeSet,
      saveThemeSet,
      getTableColumns,
      clearAll,
    }
  },
  { persist: { key: 'setting', storage: localStorage } },
)
