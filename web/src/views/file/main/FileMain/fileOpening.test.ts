import { describe, expect, it } from 'vitest'
import type { FileItem } from '@/api/file'
import { fileOpening } from './fileOpening'

const file = (id: string, extendName: string, src?: string): FileItem => ({
  id,
  name: id,
  extendName,
  src,
  isDir: false,
  size: 1,
  updateTime: '',
  filePath: '/',
})

const list = [
  file('a', 'png', 'https://s/a.png'),
  file('doc', 'docx', 'https://s/doc.docx'),
  file('upper', 'JPG', 'https://s/upper.JPG'),
  file('nosrc', 'jpg'),
  file('b', 'jpg', 'https://s/b.jpg'),
  file('film', 'mp4', 'https://s/film.mp4'),
  file('tune', 'mp3', 'https://s/tune.mp3'),
  file('pack', 'zip', 'https://s/pack.zip'),
]
const byId = (id: string) => list.find((item) => item.id === id)!

describe('clicking a file', () => {
  it.each([
    ['b', { kind: 'viewer', images: ['https://s/a.png', 'https://s/b.jpg'], index: 1 }],
    ['a', { kind: 'viewer', images: ['https://s/a.png', 'https://s/b.jpg'], index: 0 }],
    ['upper', { kind: 'none' }],
    ['nosrc', { kind: 'none' }],
    ['film', { kind: 'video', src: 'https://s/film.mp4' }],
    ['tune', { kind: 'audio', item: byId('tune') }],
    ['doc', { kind: 'none' }],
    ['pack', { kind: 'none' }],
  ])('%s opens %j', (id, opening) => {
    expect(fileOpening(byId(id), list)).toEqual(opening)
  })
})
