const FONT =
  'Inter, -apple-system, BlinkMacSystemFont, PingFang SC, Hiragino Sans GB, noto sans, Microsoft YaHei, Helvetica Neue, Helvetica, Arial, sans-serif'

const TEMPLATE = `<!DOCTYPE html>
<html lang="zh-CN">
<head>
<meta charset="UTF-8">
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
<script>
window.addEventListener('load', function () {
  setTimeout(function () { window.print(); }, 300);
});
window.addEventListener('afterprint', function () {
  setTimeout(function () { window.close(); }, 100);
});
</script>
</body>
</html>`

/** The print page for an HTML fragment of the print library's papers. */
export function buildPrintPage(html: string): string {
  return TEMPLATE.replace('{{html}}', () => html)
}
