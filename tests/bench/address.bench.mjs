// Address recognition in the desktop window: the parser chunk's size in the
// asset table, and how long "粘贴并识别" takes to fill the customer editor,
// first with the chunk still to load, then again. Prints figures only.
import { readFileSync } from 'node:fs';
import { startCloud } from '../support/local-cloud.mjs';
import { build, signedInWindow, startProcess, stopAll } from '../desktop/desktop.mjs';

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

// In the page: fills the editor's box, empties the telephone field (through
// its input event, so the form sees the next recognition fill it), presses
// the button and answers the ms until the telephone field is set, polled at
// the page's own pace rather than a driver round trip's.
async function recognise(page) {
  const elapsed = await page.call('POST', '/execute/async', {
    args: [],
    script: `const done = arguments[arguments.length - 1];
      const box = document.querySelector('.arco-modal textarea');
      box.value = ${JSON.stringify(SAMPLE)};
      box.dispatchEvent(new Event('input'));
      const telephone = document.querySelector('.arco-modal input[placeholder="请填写客户电话"]');
      telephone.value = '';
      telephone.dispatchEvent(new Event('input'));
      const button = document.evaluate("//button[contains(normalize-space(), '粘贴并识别')]", document, null,
        XPathResult.FIRST_ORDERED_NODE_TYPE).singleNodeValue;
      const started = performance.now();
      button.click();
      const poll = () => (telephone.value === '13812345678' ? done(performance.now() - started) : setTimeout(poll, 1));
      poll();`,
  });
  if (typeof elapsed !== 'number') throw new Error(`no recognition: ${JSON.stringify(elapsed)}`);
  return elapsed - BUILT_IN_PAUSE_MS;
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
