import { describe, expect, it } from 'vitest'
import { iconBoxStyle } from './iconBoxStyle'

describe('icon box style', () => {
  it.each([
    ['primary', 'rgb(var(--primary-6))'],
    ['success', 'rgb(var(--success-6))'],
    ['warning', 'rgb(var(--warning-6))'],
    ['danger', 'rgb(var(--danger-6))'],
    ['#FD846F', '#FD846F'],
  ])('colour %j paints %j', (color, background) => {
    expect(iconBoxStyle(color, 20, 'square').backgroundColor).toBe(background)
  })

  it('sizes and rounds the box', () => {
    expect(iconBoxStyle('#165DFF', 32, 'round')).toMatchObject({ width: '32px', height: '32px', borderRadius: '50%' })
    expect(iconBoxStyle('#165DFF', 20, 'square').borderRadius).toBe('4px')
  })
})
