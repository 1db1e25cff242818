import { describe, expect, it, vi } from 'vitest'
import { flushPromises, mount } from '@vue/test-utils'
import { reactive } from 'vue'
import ArcoVue from '@arco-design/web-vue'
import type { ThemeColumn } from '@/api/enums/ordersColumns'
import { byPlaceholder } from '@/test/dom'
import { newField } from './fieldForm'
import FieldEditModal from './index.vue'

vi.mock('../PvDictTypeSelecter/index.vue', () => ({ default: { render: () => null } }))

type Editor = { edit: (column: ThemeColumn, options: { success: (c: ThemeColumn) => void }) => void }

describe('field editor', () => {
  it('opens on a column of the drawer’s reactive list, and edits a copy of it', async () => {
    const columns = reactive([newField({ label: '数量', name: 'goods_cnt', inputType: 'number' })])
    const wrapper = mount(FieldEditModal, { global: { plugins: [ArcoVue] }, attachTo: document.body })
    ;(wrapper.vm as unknown as Editor).edit(columns[0], { success: () => undefined })
    await flushPromises()

    const label = document.querySelector<HTMLInputElement>('.arco-modal input')!
    expect(label.value).toBe('数量')
    label.value = '件数'
    label.dispatchEvent(new Event('input'))
    await flushPromises()
    expect(byPlaceholder('计算函数(非必要, 请勿填)')).toBeTruthy()
    expect(columns[0].label).toBe('数量')
    wrapper.unmount()
  })
})
