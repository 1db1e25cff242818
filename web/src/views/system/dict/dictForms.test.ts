import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import ArcoVue, { Message } from '@arco-design/web-vue'
import { createPinia, setActivePinia } from 'pinia'
import { clickButton, typeInto } from '@/test/dom'
import AddDictModal from './AddDictModal.vue'
import AddDictDataModal from './DictDataModal/AddDictDataModal.vue'

const api = vi.hoisted(() => ({ saveDict: vi.fn(), saveDictItem: vi.fn(), getDictData: vi.fn(), getDictItem: vi.fn() }))
vi.mock('@/api/system/dict', () => ({ dictApi: api }))

async function openForm(component: typeof AddDictModal | typeof AddDictDataModal, then: (vm: any) => void) {
  const wrapper = mount(component, { global: { plugins: [ArcoVue] }, attachTo: document.body })
  then(wrapper.vm)
  await flushPromises()
  return wrapper
}

beforeEach(() => {
  setActivePinia(createPinia())
  for (const fn of Object.values(api)) fn.mockReset().mockResolvedValue({ data: [] })
  vi.spyOn(Message, 'success').mockReturnValue(undefined as never)
})
afterEach(() => {
  document.body.innerHTML = ''
})

describe('dictionary forms', () => {
  it.each([
    ['a', false],
    ['1a', false],
    ['a-b', false],
    ['ab', true],
    ['a_1', true],
  ])('takes the dictionary code %s: %s', async (code, passes) => {
    await openForm(AddDictModal, (vm) => vm.add())
    await typeInto('请输入字典名称', '单位')
    await typeInto('请输入字典编码', code)
    await clickButton('确定')
    expect(document.body.textContent?.includes('格式不对！只能是英文')).toBe(!passes)
    expect(api.saveDict.mock.calls).toEqual(passes ? [[{ id: '', data: { name: '单位', code, remark: '', state: 1 } }]] : [])
  })

  it('keeps the code of a saved dictionary', async () => {
    await openForm(AddDictModal, (vm) => vm.edit('d1', { _id: 'd1', name: '单位', code: 'unit', state: 0 }))
    expect(document.querySelector<HTMLInputElement>('input[placeholder="请输入字典编码"]')!.disabled).toBe(true)
  })

  it.each([
    ['a-b', false],
    ['x y', false],
    ['A_9', true],
    ['10', true],
  ])('takes the item value %s: %s', async (value, passes) => {
    const wrapper = await openForm(AddDictDataModal, (vm) => vm.add('unit'))
    await typeInto('请输入字典名', '箱')
    await typeInto('请输入字典值', value)
    await clickButton('确定')
    expect(document.body.textContent?.includes('格式不对！只能包含英文数字下划线')).toBe(!passes)
    expect(api.saveDictItem.mock.calls).toEqual(passes ? [[{ id: '', data: { code: 'unit', name: '箱', value, state: 1 } }]] : [])
    expect(wrapper.emitted('save-success')?.length ?? 0).toBe(passes ? 1 : 0)
  })

  it('loads an item edited without its record', async () => {
    api.getDictItem.mockResolvedValue({ data: { _id: 'i1', code: 'unit', name: '件', value: 'pcs', state: 1 } })
    await openForm(AddDictDataModal, (vm) => vm.edit('i1'))
    await clickButton('确定')
    expect(api.saveDictItem).toHaveBeenCalledWith({ id: 'i1', data: { code: 'unit', name: '件', value: 'pcs', state: 1 } })
  })
})
