import { afterEach, describe, expect, it } from 'vitest'
import { flushPromises, mount, type VueWrapper } from '@vue/test-utils'
import ArcoVue, { Drawer, Modal } from '@arco-design/web-vue'
import { defineComponent, h, ref, resolveComponent } from 'vue'
import lazyOverlays from './lazyOverlays'

// A page holding one dialog of each kind, closed, found by their tag names as
// a template finds them.
const Page = defineComponent({
  props: { unmountOnClose: Boolean },
  setup(props, { expose }) {
    const modal = ref(false)
    const drawer = ref(false)
    expose({ modal, drawer })
    return () => [
      h(
        resolveComponent('a-modal'),
        { visible: modal.value, 'onUpdate:visible': (v: boolean) => (modal.value = v), unmountOnClose: props.unmountOnClose },
        () => h('input', { class: 'in-modal' }),
      ),
      h(resolveComponent('a-drawer'), { visible: drawer.value, 'onUpdate:visible': (v: boolean) => (drawer.value = v) }, () =>
        h('p', { class: 'in-drawer' }, '设置'),
      ),
    ]
  },
})

let page: VueWrapper | undefined
afterEach(() => page?.unmount())

async function open(props: Record<string, unknown> = {}) {
  page = mount(Page, { props, attachTo: document.body, global: { plugins: [ArcoVue, lazyOverlays] } })
  await flushPromises()
  return page.vm as unknown as { modal: boolean; drawer: boolean }
}

const inBody = (selector: string) => document.body.querySelector(selector)

describe('dialogs built on first opening', () => {
  it('builds nothing of a dialog that was never opened', async () => {
    await open()
    expect(inBody('.in-modal')).toBeNull()
    expect(inBody('.in-drawer')).toBeNull()
  })

  it('builds the content when opened and keeps it, with what was typed, once closed', async () => {
    const vm = await open()
    vm.modal = true
    vm.drawer = true
    await flushPromises()
    expect(inBody('.in-drawer')).not.toBeNull()
    const field = inBody('.in-modal') as HTMLInputElement
    field.value = '批发'
    field.dispatchEvent(new Event('input'))
    vm.modal = false
    vm.drawer = false
    await flushPromises()
    // The library keeps a closed dialog's content unless told to unmount it.
    expect(page!.findComponent(Modal).props('unmountOnClose')).toBe(false)
    expect(page!.findComponent(Drawer).props('unmountOnClose')).toBe(false)
    expect(inBody('.in-drawer')).not.toBeNull()
    expect((inBody('.in-modal') as HTMLInputElement).value).toBe('批发')
    vm.modal = true
    await flushPromises()
    expect(inBody('.in-modal')).toBe(field)
  })

  it('leaves a dialog that unmounts on close to the library', async () => {
    const vm = await open({ unmountOnClose: true })
    vm.modal = true
    await flushPromises()
    expect(inBody('.in-modal')).not.toBeNull()
    expect(page!.findComponent(Modal).props('unmountOnClose')).toBe(true)
  })
})
