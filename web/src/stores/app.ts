import { defineStore } from 'pinia'
import type {} from 'pinia-plugin-persistedstate'
import { computed, reactive, toRefs } from 'vue'
import { generate, getRgbStr } from '@arco-design/color'

export type LayoutMode = 'left' | 'mix' | 'top'
export type TabStyle = 'card' | 'card-gutter' | 'rounded' | 'custom1' | 'custom2'
export type AnimateName = 'zoom-fade' | 'fade-slide' | 'fade' | 'fade-bottom' | 'fade-scale'

export interface AppSettings {
  theme: 'light' | 'dark'
  themeColor: string
  layout: LayoutMode
  tab: TabStyle
  tabVisible: boolean
  animate: AnimateName
  animateVisible: boolean
  menuCollapse: boolean
  menuAccordion: boolean
  menuDark: boolean
  menuSubBarShow: boolean
}

export const defaultAppSettings: Readonly<AppSettings> = Object.freeze({
  theme: 'light',
  themeColor: '#165DFF',
  layout: 'left',
  tab: 'custom1',
  tabVisible: true,
  animate: 'fade',
  animateVisible: true,
  menuCollapse: false,
  menuAccordion: false,
  menuDark: true,
  menuSubBarShow: true,
})

const PALETTE_SIZE = 10

function palette(color: string, dark: boolean): string[] {
  return generate(color, { list: true, dark })
}

export const useAppStore = defineStore(
  'app',
  () => {
    const settings = reactive<AppSettings>({ ...defaultAppSettings })

    const transitionName = computed(() => (settings.animateVisible ? settings.animate : ''))

    // The dark menus read the dark palette whatever the page theme is.
    const themeCSSVar = computed(() => {
      const vars: Record<string, string> = {}
      palette(settings.themeColor, true).forEach((shade, i) => {
        vars[`--primary-${i + 1}`] = getRgbStr(shade)
      })
      return vars
    })

    function setThemeColor(color: string) {
      if (!color) return
      settings.themeColor = color
      const shades = palette(color, settings.theme === 'dark')
      for (let i = 0; i < PALETTE_SIZE; i++) {
        document.body.style.setProperty(`--primary-${i + 1}`, getRgbStr(shades[i]))
      }
    }

    function toggleTheme(dark: boolean) {
      settings.theme = dark ? 'dark' : 'light'
      if (dark) document.body.setAttribute('arco-theme', 'dark')
      else document.body.removeAttribute('arco-theme')
      setThemeColor(settings.themeColor)
    }

    function initTheme() {
      if (settings.themeColor) setThemeColor(settings.themeColor)
    }

    function setMenuCollapse(collapsed: boolean) {
      settings.menuCollapse = collapsed
    }

    return {
      ...toRefs(settings),
      transitionName,
      themeCSSVar,
      setThemeColor,
      toggleTheme,
      initTheme,
      setMenuCollapse,
    }
  },
  { persist: { key: 'app', storage: localStorage } },
)
