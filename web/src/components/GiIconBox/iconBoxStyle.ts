export type IconBoxShape = 'square' | 'round'

const THEME_COLORS: Record<string, string> = {
  primary: 'rgb(var(--primary-6))',
  success: 'rgb(var(--success-6))',
  warning: 'rgb(var(--warning-6))',
  danger: 'rgb(var(--danger-6))',
}

/** The theme's colour for its four names; any other value is a colour itself. */
export function iconBoxStyle(color: string, size: number, shape: IconBoxShape) {
  return {
    backgroundColor: THEME_COLORS[color] ?? color,
    width: `${size}px`,
    height: `${size}px`,
    borderRadius: shape === 'round' ? '50%' : '4px',
  }
}
