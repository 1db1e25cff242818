import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { nextTick } from 'vue'
import type { FileItem } from '@/api/file'
import { AUDIO_POSITION_KEY, clampPosition, initialPosition } from './audioPlacement'
import { AUDIO_REMOVE_DELAY_MS, isAudioPlayerOpen, openAudioPlayer } from './index'

const song = (id: string): FileItem => ({
  id,
  name: id,
  extendName: 'mp3',
  src: `https://s/${id}.mp3`,
  isDir: false,
  size: 1,
  updateTime: '',
  filePath: '/',
})

const players = () => [...document.querySelectorAll<HTMLElement>('.file-audio')]
const windowSize = { width: 1000, height: 700 }
const player = { width: 300, height: 120 }

beforeEach(() => {
  sessionStorage.clear()
  vi.useFakeTimers()
})

afterEach(() => {
  vi.useRealTimers()
})

describe('player placement', () => {
  it.each([
    [undefined, { top: 40, left: 700 }],
    [
      { top: 100, left: 200 },
      { top: 100, left: 200 },
    ],
    [
      { top: 5000, left: -50 },
      { top: 580, left: 0 },
    ],
    [
      { top: -10, left: 9999 },
      { top: 0, left: 700 },
    ],
    ['broken', { top: 40, left: 700 }],
  ])('saved %j starts at %j', (saved, expected) => {
    if (saved !== undefined) sessionStorage.setItem(AUDIO_POSITION_KEY, typeof saved === 'string' ? saved : JSON.stringify(saved))
    expect(initialPosition(player, windowSize)).toEqual(expected)
  })

  it('keeps a player wider than the window at the left edge', () => {
    expect(clampPosition({ top: 10, left: 50 }, { width: 1200, height: 100 }, windowSize)).toEqual({ top: 10, left: 0 })
  })
})

describe('the floating audio player', () => {
  it('plays one file at a time and reopens where it was dragged to', async () => {
    openAudioPlayer(song('first'))
    openAudioPlayer(song('second'))
    await nextTick()
    expect(players()).toHaveLength(1)
    expect(players()[0].textContent).toContain('first.mp3')
    expect(players()[0].querySelector('audio')!.getAttribute('src')).toBe('https://s/first.mp3')

    const head = players()[0].querySelector('.file-audio__head')!
    head.dispatchEvent(new MouseEvent('pointerdown', { clientX: 10, clientY: 10 }))
    window.dispatchEvent(new MouseEvent('pointermove', { clientX: -2000, clientY: 110 }))
    window.dispatchEvent(new MouseEvent('pointerup'))
    const dragged = JSON.parse(sessionStorage.getItem(AUDIO_POSITION_KEY)!)
    expect(dragged).toEqual({ top: 140, left: 0 })

    players()[0].querySelector<HTMLElement>('.file-audio__close')!.dispatchEvent(new MouseEvent('click'))
    await nextTick()
    expect(players()[0].style.display).toBe('none')
    expect(isAudioPlayerOpen()).toBe(true)
    vi.advanceTimersByTime(AUDIO_REMOVE_DELAY_MS)
    expect(document.querySelector('.file-audio-container')).toBeNull()
    expect(isAudioPlayerOpen()).toBe(false)

    openAudioPlayer(song('second'))
    await nextTick()
    expect(players()[0].textContent).toContain('second.mp3')
    expect(players()[0].style.top).toBe('140px')
    expect(players()[0].style.left).toBe('0px')
  })
})
