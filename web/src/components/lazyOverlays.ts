import { defineComponent, h, mergeProps, ref, type App, type Component } from 'vue'
import { Drawer, Modal } from '@arco-design/web-vue'

// A boolean attribute written bare in a template arrives as ''.
const isOn = (value: unknown) => value === '' || Boolean(value)

/**
 * The UI library builds a closed dialog's content along with the page that
 * holds it. Pages carry several dialogs that most visits never open, and
 * their forms cost the web view memory for as long as the page stays open.
 * This keeps the content unbuilt until the first opening; from then on the
 * dialog keeps it while closed, as the library does.
 */
function builtOnFirstOpening(overlay: Component, name: string) {
  return defineComponent({
    name,
    inheritAttrs: false,
    props: { unmountOnClose: Boolean },
    setup(props, { attrs, slots }) {
      const opened = ref(isOn(attrs.visible) || isOn(attrs.defaultVisible ?? attrs['default-visible']))
      const markOpened = () => (opened.value = true)
      return () =>
        h(overlay, mergeProps(attrs, { unmountOnClose: props.unmountOnClose || !opened.value, onBeforeOpen: markOpened }), slots)
    },
  })
}

export const LazyModal = builtOnFirstOpening(Modal, 'LazyModal')
export const LazyDrawer = builtOnFirstOpening(Drawer, 'LazyDrawer')

/** Put in place of the library's own registrations, once the library is installed. */
export default {
  install(app: App) {
    Object.assign(app._context.components, { AModal: LazyModal, ADrawer: LazyDrawer })
  },
}
