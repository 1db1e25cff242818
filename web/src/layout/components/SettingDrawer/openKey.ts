import type { InjectionKey } from 'vue'

/** Opens the settings drawer, which lives outside the arrangements so that switching keeps it open. */
export const OPEN_SETTING_DRAWER: InjectionKey<() => void> = Symbol('openSettingDrawer')
