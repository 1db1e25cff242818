/**
 * The print frame's document. It runs in a sandbox without same-origin
 * rights: no session, no storage, no command bridge; its policy admits code
 * and styles only from the application and no connections at all.
 */
export const FRAME_SCRIPT = 'static/print-frame/print-frame.js'
export const FRAME_STYLE = 'static/print-frame/print-frame.css'
export const DESIGN_SCRIPT = 'static/print-design/print-design.js'
export const DESIGN_STYLE = 'static/print-design/print-design.css'

export interface FrameDocumentOrigins {
  app: string
  storage: string
}

export function framePolicy({ app, storage }: FrameDocumentOrigins): string {
  return [
    "default-src 'none'",
    `script-src ${app} 'unsafe-eval'`,
    `style-src ${app} 'unsafe-inline'`,
    `img-src ${app} ${storage} data: blob:`,
    `font-src ${app} data:`,
    "connect-src 'none'",
    "form-action 'none'",
    "base-uri 'none'",
  ].join('; ')
}

const attribute = (text: string) => text.replace(/&/g, '&amp;').replace(/"/g, '&quot;')

export function frameDocument(origins: FrameDocumentOrigins, mode: 'render' | 'design'): string {
  const app = origins.app.replace(/\/$/, '')
  const [script, style] = mode === 'design' ? [DESIGN_SCRIPT, DESIGN_STYLE] : [FRAME_SCRIPT, FRAME_STYLE]
  return `<!doctype html><html><head><meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${attribute(framePolicy(origins))}">
<link rel="stylesheet" href="${attribute(app + '/' + style)}">
</head><body class="pv-print-frame" data-mode="${mode}" data-app-origin="${attribute(app)}">
<div id="pv-print-root"></div>
<script src="${attribute(app + '/' + script)}"></script>
</body></html>`
}
