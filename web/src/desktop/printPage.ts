const FONT =
  'Inter, -apple-system, BlinkMacSystemFont, PingFang SC, Hiragino Sans GB, noto sans, Microsoft YaHei, Helvetica Neue, Helvetica, Arial, sans-serif'

// The page's only script; the hash below must change with it.
const SCRIPT = `
window.addEventListener('load', function () {
  setTimeout(function () { window.print(); }, 300);
});
window.addEventListener('afterprint', function () {
  setTimeout(function () { window.close(); }, 100);
});
`

// The printed papers come from templates: no script in them may run.
const SCRIPT_HASH = 'sha256-rQ8brJyBwnn1BSaekBEnoQ1vzCfa3lLM2bnzfUA/5iI='

const TEMPLATE = `<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="UTF-8">
<meta http-equiv="Content-Security-Policy" content="script-src '${SCRIPT_HASH}'">
<title>打印模板预览</title>
<link rel="stylesheet" type="text/css" media="print,screen" href="${location.origin}/static/css/print-lock.css?v=2">
<style>
body { font-family: ${FONT}; }
@page { margin: 0; }
@media print {
  body { margin: 0; padding: 0; }
  .hiprint-printPaper { page-break-after: always; }
  .hiprint-printPaper:last-child { page-break-after: avoid; }
}
</style>
</head>
<body>
{{html}}
<script>${SCRIPT}</script>
</body>
</html>`

/** The print page for an HTML fragment of the print library's papers. */
export function buildPrintPage(html: string): string {
  return TEMPLATE.replace('{{html}}', () => html)
}
