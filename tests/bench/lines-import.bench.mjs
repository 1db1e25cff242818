// How long 1,000 rows imported through the line table's 导入商品 dialog take
// to be drawn in Chromium: from handing the file over until the import has
// finished and its lines are on screen, the dialog's own checks and pauses
// included. Prints figures only.
//   node tests/bench/lines-import.bench.mjs
import { createServer } from 'node:http';
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import * as XLSX from 'xlsx';
import { launchBrowser } from '../e2e/browser.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../web');
const ROWS = Number(process.env.LINES_ROWS ?? 1000);
const RUNS = Number(process.env.LINES_RUNS ?? 5);

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.woff2': 'font/woff2' };

async function buildHarness(folder) {
  const { build } = await import(pathToFileURL(path.join(webDir, 'node_modules/vite/dist/node/index.js')).href);
  await build({
    configFile: path.join(webDir, 'vite.config.ts'),
    root: webDir,
    base: '/',
    logLevel: 'error',
    resolve: { dedupe: ['vue', 'pinia', '@arco-design/web-vue'] },
    build: {
      outDir: folder,
      emptyOutDir: true,
      manifest: 'manifest.json',
      rollupOptions: { input: path.join(here, 'lines-harness/main.ts'), output: { entryFileNames: 'harness.js' } },
    },
  });
  const manifest = JSON.parse(await readFile(path.join(folder, 'manifest.json'), 'utf8'));
  const styles = Object.values(manifest).find((chunk) => chunk.isEntry).css ?? [];
  await writeFile(
    path.join(folder, 'index.html'),
    `<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">` +
      styles.map((file) => `<link rel="stylesheet" href="/${file}">`).join('') +
      '</head><body><div id="app"></div><script type="module" src="/harness.js"></script></body></html>',
  );
}

function serve(folder) {
  const server = createServer(async (request, response) => {
    const name = path.normalize(decodeURIComponent(new URL(request.url, 'http://x').pathname)).replace(/^([/\\])+/, '');
    const file = path.join(folder, name || 'index.html');
    if (!file.startsWith(folder)) return response.writeHead(404).end();
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': TYPES[path.extname(file)] ?? 'application/octet-stream' }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function sheet() {
  const headers = ['商品编号', '商品名称', '规格型号', '单位', '数量', '原价', '折扣', '单价', '总金额', '备注'];
  const rows = Array.from({ length: ROWS }, (_, i) => [
    `SP${i}`,
    `导入商品${i}`,
    '500ml',
    '瓶',
    1 + (i % 7),
    '',
    '',
    2.5 + i,
    '',
    '',
  ]);
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['商品导入注意事项'], headers, ...rows]), '商品导入');
  return Buffer.from(XLSX.write(book, { type: 'array', bookType: 'xlsx' }));
}

async function drawOnce(browser, url, file) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.getByRole('button', { name: '导入商品' }).click();
  const input = page.locator('.arco-modal input[type=file]');
  await input.waitFor({ state: 'attached' });
  await page.evaluate(() => (window.importStart = performance.now()));
  await input.setInputFiles({ name: 'lines.xlsx', mimeType: 'application/octet-stream', buffer: file });
  // Long tables draw only the lines in view: done once the import has finished and its first line is on screen.
  const handle = await page.waitForFunction(
    () =>
      document.body.textContent.includes('执行数据导入, 完成') &&
      [...document.querySelectorAll('.pv-orders-goods-table tbody input')].some((input) => input.value === '导入商品0') &&
      new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now() - window.importStart))),
    undefined,
    { timeout: Number(process.env.LINES_TIMEOUT ?? 120_000), polling: 'raf' },
  );
  const ms = await handle.jsonValue();
  await page.close();
  return ms;
}

const folder = await mkdtemp(path.join(tmpdir(), 'pelor-lines-bench-'));
let server;
let browser;
try {
  await buildHarness(folder);
  server = await serve(folder);
  browser = await launchBrowser();
  const url = `http://127.0.0.1:${server.address().port}/index.html`;
  const file = sheet();
  const times = [];
  for (let run = 0; run < RUNS; run++) times.push(await drawOnce(browser, url, file));
  const sorted = [...times].sort((a, b) => a - b);
  console.log(`${ROWS} imported rows drawn (${RUNS} runs, ms): median ${sorted[Math.floor(RUNS / 2)].toFixed(0)}`);
  console.log(`  runs: ${times.map((t) => t.toFixed(0)).join(', ')}`);
} finally {
  await browser?.close();
  server?.close();
  await rm(folder, { recursive: true, force: true });
}
