// The entry script. The client's script and style sheets are large; were
// they fetched and run straight away, the web view would hold its first
// frame until the client had mounted and the loading screen would never be
// seen. So they are loaded only once the loading screen has been painted,
// or after a short wait in a window that paints nothing (hidden).
import uiLibraryStyles from '@arco-design/web-vue/dist/arco.min.css?url'
import { nextFramePainted } from '@/startup/frames'
import { loadStyleSheet } from '@/startup/style-sheet'

const LOADING_FRAME_WAIT_MS = 100

function loadingScreenPainted(): Promise<void> {
  return Promise.race([nextFramePainted(), new Promise<void>((resolve) => setTimeout(resolve, LOADING_FRAME_WAIT_MS))])
}

loadingScreenPainted()
  .then(() => {
    performance.mark('loading-screen-painted')
    // The UI library's style sheet is fetched beside the script rather than
    // before it, and comes first so that the client's own styles override it.
    const styles = loadStyleSheet(uiLibraryStyles)
    return Promise.all([import('./main'), styles])
  })
  .then(([client]) => {
    performance.mark('client-loaded')
    client.startClient()
    performance.mark('client-mounted')
  })
