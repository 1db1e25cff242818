import { describe, expect, it } from 'vitest'
import { fileIcon, fileTypeOf, isPictureFile, toggleSelection, type FileItem } from './fileTypes'

const file = (id: string, extendName = 'jpg', isDir = false): FileItem => ({
  id,
  name: id,
  extendName,
  isDir,
  size: 1,
  updateTime: '',
  filePath: '/',
})

describe('file pictures and icons', () => {
  it.each([
    ['jpg', false, true, 'file-other'],
    ['JPG', false, true, 'file-other'],
    ['', false, false, 'file-other'],
    ['docx', false, false, 'file-wps'],
    ['XLSX', false, false, 'file-excel'],
    ['zip', false, false, 'file-zip'],
    ['mp3', false, false, 'file-music'],
    ['', true, false, 'file-dir'],
  ])('%j (folder %s): picture %s, icon %j', (extendName, isDir, picture, icon) => {
    const item = file('f', extendName, isDir)
    expect(isPictureFile(item)).toBe(picture)
    expect(fileIcon(item)).toBe(icon)
  })

  it.each([
    [undefined, '0'],
    ['', '0'],
    ['3', '3'],
    [['1', '2'], '0'],
  ])('the route query %j selects type %j', (query, type) => {
    expect(fileTypeOf(query)).toBe(type)
  })
})

describe('batch selection', () => {
  it('adds a record once and removes it on the second toggle', () => {
    const [a, b] = [file('a'), file('b')]
    let selected = toggleSelection([], a)
    selected = toggleSelection(selected, b)
    expect(selected.map((item) => item.id)).toEqual(['a', 'b'])
    selected = toggleSelection(selected, { ...a })
    expect(selected.map((item) => item.id)).toEqual(['b'])
    expect(toggleSelection(selected, b)).toEqual([])
  })
})
