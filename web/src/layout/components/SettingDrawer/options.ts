import { defaultAppSettings, type AppSettings, type LayoutMode } from '@/stores/app'

export const LAYOUT_OPTIONS: { label: string; value: LayoutMode }[] = [
  { label: '默认布局', value: 'left' },
  { label: '混合布局', value: 'mix' },
  { label: '顶部布局', value: 'top' },
]

export const TAB_OPTIONS = [
  { label: '卡片', value: 'card' },
  { label: '间隔卡片', value: 'card-gutter' },
  { label: '圆角', value: 'rounded' },
  { label: '自定义1', value: 'custom1' },
  { label: '自定义2', value: 'custom2' },
]

export const ANIMATE_OPTIONS = [
  { label: '默认', value: 'zoom-fade' },
  { label: '滑动', value: 'fade-slide' },
  { label: '渐变', value: 'fade' },
  { label: '底部滑出', value: 'fade-bottom' },
  { label: '缩放消退', value: 'fade-scale' },
]

export const PRESET_COLORS = [
  '#165DFF',
  '#409EFF',
  '#18A058',
  '#2d8cf0',
  '#007AFF',
  '#5ac8fa',
  '#5856D6',
  '#536dfe',
  '#9c27b0',
  '#AF52DE',
  '#0096c7',
  '#00C1D4',
  '#43a047',
  '#e53935',
  '#f4511e',
  '#6d4c41',
]

/** Settings a stored value outside its options falls back from. */
export function repairedSettings(
  stored: Pick<AppSettings, 'layout' | 'tab' | 'animate'>,
): Pick<AppSettings, 'layout' | 'tab' | 'animate'> {
  const known = (options: { value: string }[], value: string) => options.some((o) => o.value === value)
  return {
    layout: known(LAYOUT_OPTIONS, stored.layout) ? stored.layout : defaultAppSettings.layout,
    tab: known(TAB_OPTIONS, stored.tab) ? stored.tab : defaultAppSettings.tab,
    animate: known(ANIMATE_OPTIONS, stored.animate) ? stored.animate : defaultAppSettings.animate,
  }
}

/** The picker's colour becomes the theme colour when it reads "#" and six letters or digits. */
export function acceptedThemeColor(hex: string): string | undefined {
  return /^#[0-9a-zA-Z]{6}/.test(hex) ? hex : undefined
}
