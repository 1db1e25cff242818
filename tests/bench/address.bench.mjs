// Address recognition in the desktop window: the parser chunk's size in the
// asset table, and how long "粘贴并识别" takes to fill the customer editor,
// first with the chunk still to load, then again. Prints figures only.
import { readFileSync } from 'node:fs';
import { startCloud } from '../support/local-cloud.mjs';
import { build, signedInWindow, startProcess, stopAll, waitFor } from '../desktop/desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const SAMPLE = '张三 13812345678 浙江省杭州市西湖区文三路100号';
const LATER_RUNS = 10;
// The recogniser waits this long before parsing, as the editor asks.
const BUILT_IN_PAUSE_MS = 500;

function chunkSizes() {
  const table = readFileSync(`${build}/host/generated/embedded_assets.cpp`, 'utf8');
  const entry = /\{"([^"]*address-smart-parse[^"]*)", \{data_\d+, (\d+)\}, (\d+)\}/.exec(table);
  if (!entry) throw new Error('no parser chunk in the asset table');
  return { path: entry[1], brotli: Number(entry[2]), plain: Number(entry[3]) };
}

// Fills the editor's box, presses the button and answers the ms until the telephone field is set.
async function recognise(page) {
  await page.execute(`const box = document.querySelector('.arco-modal textarea');
    box.value = ${JSON.stringify(SAMPLE)};
    box.dispatchEvent(new Event('input'));
    document.querySelector('.arco-modal input[placeholder="请填写客户电话"]').value = '';`);
  const started = await page.execute('return performance.now()');
  await page.click(`//button[contains(normalize-space(), '粘贴并识别')]`, 'xpath');
  const filled = await waitFor('the recognised fields', async () =>
    page.execute(`const box = document.querySelector('.arco-modal input[placeholder="请填写客户电话"]');
      return box.value === '13812345678' ? performance.now() : null;`),
  );
  return filled - started - BUILT_IN_PAUSE_MS;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
try {
  const chunk = chunkSizes();
  console.log(`parser chunk ${chunk.path}: ${kb(chunk.brotli)} brotli in the asset table (${kb(chunk.plain)} plain)`);
  const page = await signedInWindow(cloud);
  try {
    await page.execute(`location.hash = '#/store/index'`);
    await page.click(`//button[normalize-space()='新增客户']`, 'xpath');
    await page.element('.arco-modal textarea');
    const first = await recognise(page);
    const later = [];
    for (let i = 0; i < LATER_RUNS; i++) later.push(await recognise(page));
    later.sort((a, b) => a - b);
    console.log(
      `first recognition, chunk load included: ${first.toFixed(0)} ms (the editor's ${BUILT_IN_PAUSE_MS} ms pause left out)`,
    );
    console.log(
      `later recognitions (${LATER_RUNS}): median ${later[LATER_RUNS >> 1].toFixed(1)} ms, worst ${later.at(-1).toFixed(1)} ms`,
    );
  } finally {
    await page.close();
  }
} finally {
  await cloud.stop();
  stopAll();
}
