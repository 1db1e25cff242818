import { beforeEach, describe, expect, it } from 'vitest'
import { defineComponent, h, withDirectives } from 'vue'
import { mount } from '@vue/test-utils'
import { createPinia, setActivePinia } from 'pinia'
import type { CompanyInfo } from '@/api/user'
import { useUserStore } from '@/stores/user'
import { hasPermDirective, hasRoleDirective } from './permission'

function host(directive: typeof hasPermDirective, value: unknown) {
  return defineComponent({
    render: () => h('div', [withDirectives(h('button', { id: 'guarded' }), [[directive, value]])]),
  })
}

beforeEach(() => {
  setActivePinia(createPinia())
  useUserStore().companyInfo = {
    _id: 'c',
    name: '',
    role: 'user',
    role_ids: ['clerk'],
    permissions: ['home:btn:edit'],
  } as CompanyInfo
})

describe('v-hasPerm', () => {
  it.each([
    [['home:btn:edit', 'home:btn:delete'], true],
    [['home:btn:delete'], false],
  ])('with %j keeps the element: %s', (codes, kept) => {
    const wrapper = mount(host(hasPermDirective, codes))
    expect(wrapper.find('#guarded').exists()).toBe(kept)
  })

  it.each([[[]], ['home:btn:edit'], [undefined]])('refuses the value %j', (value) => {
    expect(() => mount(host(hasPermDirective, value))).toThrow(
      `权限参数格式错误，示例：v-hasPerm="['home:btn:edit','home:btn:delete']"`,
    )
  })
})

describe('v-hasRole', () => {
  it.each([
    [['clerk'], true],
    [['admin'], false],
  ])('with %j keeps the element: %s', (roles, kept) => {
    const wrapper = mount(host(hasRoleDirective, roles))
    expect(wrapper.find('#guarded').exists()).toBe(kept)
  })

  it('refuses a value that is not a list', () => {
    expect(() => mount(host(hasRoleDirective, 'admin'))).toThrow(`角色参数格式错误，示例：v-hasRole="['admin','user']"`)
  })
})
