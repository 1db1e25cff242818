import { onActivated, onBeforeUnmount, onDeactivated, onMounted } from 'vue'
import Mousetrap from 'mousetrap'

/**
 * Ctrl+S runs `save` while the calling screen is shown, inside inputs too,
 * and the browser's own save never opens. A screen kept alive in a hidden
 * tab lets go of the key.
 */
export function useSaveKey(save: () => void) {
  let trap: Mousetrap.MousetrapInstance | undefined

  function bind() {
    if (trap) return
    trap = new Mousetrap(document.body)
    trap.stopCallback = () => false
    trap.bind('ctrl+s', (event) => {
      event.preventDefault()
      save()
      return false
    })
  }

  function release() {
    trap?.reset()
    trap = undefined
  }

  onMounted(bind)
  onActivated(bind)
  onDeactivated(release)
  onBeforeUnmount(release)
}
