// Builds the printing harness into a temporary folder holding a copy of the
// built client, so the local cloud serves both from one origin and the
// harness shares the signed-in session.
import { cp, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(here, '../../../web');
export const HARNESS_PATH = '/print-harness/';

/** @returns {Promise<string>} the folder to serve, which the caller removes */
export async function buildPrintHarness(clientDist) {
  const folder = await mkdtemp(path.join(tmpdir(), 'pelor-print-harness-'));
  try {
    await buildInto(folder, clientDist);
    return folder;
  } catch (error) {
    await rm(folder, { recursive: true, force: true });
    throw error;
  }
}

async function buildInto(folder, clientDist) {
  await cp(clientDist, folder, { recursive: true });
  const outDir = path.join(folder, HARNESS_PATH);
  const { build } = await import(pathToFileURL(path.join(webDir, 'node_modules/vite/dist/node/index.js')).href);
  await build({
    configFile: path.join(webDir, 'vite.config.ts'),
    root: webDir,
    base: HARNESS_PATH,
    logLevel: 'error',
    // The harness sits outside the client's folder: its packages come from there.
    resolve: { dedupe: ['vue', 'vue-router', 'pinia', '@arco-design/web-vue'] },
    build: {
      outDir,
      emptyOutDir: true,
      manifest: 'manifest.json',
      rollupOptions: { input: path.join(here, 'main.ts'), output: { entryFileNames: 'harness.js' } },
    },
  });
  const manifest = JSON.parse(await readFile(path.join(outDir, 'manifest.json'), 'utf8'));
  const styles = Object.values(manifest).find((chunk) => chunk.isEntry).css ?? [];
  const links = styles.map((file) => `<link rel="stylesheet" href="${HARNESS_PATH}${file}">`).join('');
  await writeFile(
    path.join(outDir, 'index.html'),
    `<!doctype html><html lang="zh-CN"><head><meta charset="utf-8">${links}` +
      // The print library inlines this stylesheet into every job it sends.
      '<link rel="stylesheet" href="/static/css/print-lock.css?v=2" media="print"></head>' +
      `<body><div id="app"></div><script type="module" src="${HARNESS_PATH}harness.js"></script></body></html>`,
  );
}
