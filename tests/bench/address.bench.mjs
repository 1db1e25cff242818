// Address recognition in the desktop window: the parser chunk's size in the
// asset table, and how long "粘贴并识别" takes to fill the customer editor,
// first with the chunk still to load, then again; then the parser's own
// first call on a fresh copy of its chunk. Prints figures only.
import { mkdtempSync, readFileSync } from 'node:fs';
import { loadavg } from 'node:os';
import path from 'node:path';
import { startCloud } from '../support/local-cloud.mjs';
import { build, signedInWindow, startProcess, stopAll } from '../desktop/desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const SAMPLE = '张三 13812345678 浙江省杭州市西湖区文三路100号';
const LATER_RUNS = 10;
// The recogniser waits this long before parsing, as the editor asks; the
// parser's first load runs during it.
const BUILT_IN_PAUSE_MS = 500;

function chunkSizes() {
  const table = readFileSync(`${build}/host/generated/embedded_assets.cpp`, 'utf8');
  const entry = /\{"(\/static\/js\/addressParser-[^"]*\.js)", \{data_\d+, (\d+)\}, (\d+)\}/.exec(table);
  if (!entry) throw new Error('no parser chunk in the asset table');
  return { path: entry[1], brotli: Number(entry[2]), plain: Number(entry[3]) };
}

// In the page: fills the editor's box, empties the telephone field (through
// its input event, so the form sees the next recognition fill it), presses
// the button and answers the ms from the click until the form writes the
// telephone field, and until the frame after that write has been drawn.
async function recognise(page) {
  const times = await page.call('POST', '/execute/async', {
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
      const value = Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value');
      let started;
      Object.defineProperty(telephone, 'value', {
        configurable: true,
        get() { return value.get.call(this); },
        set(text) {
          value.set.call(this, text);
          if (text !== '13812345678') return;
          const set = performance.now() - started;
          delete telephone.value;
          requestAnimationFrame(() => setTimeout(() => done({ set, shown: performance.now() - started })));
        },
      });
      started = performance.now();
      button.click();`,
  });
  if (typeof times?.set !== 'number') throw new Error(`no recognition: ${JSON.stringify(times)}`);
  return times;
}

// In a window of its own, so that no earlier load has warmed the script
// engine: the ms to fetch the parser chunk alone, then to import it (fetch,
// region tables and set-up) and parse once.
async function ownFirstCall(page, path) {
  const times = await page.call('POST', '/execute/async', {
    args: [],
    script: `const done = arguments[arguments.length - 1];
      (async () => {
        let started = performance.now();
        await (await fetch('${path}?fetch-only')).text();
        const fetched = performance.now() - started;
        started = performance.now();
        const { parseAddress } = await import('${path}');
        const imported = performance.now() - started;
        parseAddress(${JSON.stringify(SAMPLE)});
        return { fetched, imported, total: performance.now() - started };
      })().then(done, (error) => done(String(error)));`,
  });
  if (typeof times?.total !== 'number') throw new Error(`no first call: ${JSON.stringify(times)}`);
  return times;
}

const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const ms = (value) => `${value.toFixed(0)} ms`;
const load = () => `(load ${loadavg()[0].toFixed(1)})`;
const median = (values) => [...values].sort((a, b) => a - b)[values.length >> 1];

// A signed-in window with the customer editor open, as a member finds it.
async function withEditor(cloud, use) {
  const page = await signedInWindow(cloud);
  try {
    await page.execute(`location.hash = '#/store/index'`);
    await page.click(`//button[normalize-space()='新增客户']`, 'xpath');
    await page.element('.arco-modal textarea');
    await use(page);
  } finally {
    await page.close();
  }
}

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
try {
  const chunk = chunkSizes();
  console.log(
    `parser chunk ${chunk.path}: ${kb(chunk.brotli)} brotli in the asset table (${kb(chunk.plain)} plain), aim under 600 KB`,
  );
  await withEditor(cloud, async (page) => {
    const first = await recognise(page);
    console.log(
      `first recognition, chunk load included: field set ${ms(first.set)} after the click, ` +
        `${ms(first.set - BUILT_IN_PAUSE_MS)} beyond the editor's ${BUILT_IN_PAUSE_MS} ms wait, shown ${ms(first.shown - BUILT_IN_PAUSE_MS)} beyond it; aim under 500 ms ${load()}`,
    );
    const later = [];
    for (let i = 0; i < LATER_RUNS; i++) later.push(await recognise(page));
    const beyond = (key) => later.map((times) => times[key] - BUILT_IN_PAUSE_MS);
    console.log(
      `later recognitions (${LATER_RUNS}) beyond the wait: field set median ${median(beyond('set')).toFixed(1)} ms, worst ${Math.max(...beyond('set')).toFixed(1)} ms; ` +
        `shown median ${median(beyond('shown')).toFixed(1)} ms, worst ${Math.max(...beyond('shown')).toFixed(1)} ms; aim under 20 ms ${load()}`,
    );
  });
  // A home of its own (inside the run's throw-away one), so the second window
  // signs in afresh like the first.
  process.env.HOME = mkdtempSync(path.join(process.env.HOME, 'second-window-'));
  await withEditor(cloud, async (page) => {
    const own = await ownFirstCall(page, chunk.path);
    console.log(
      `the parser's own first call in a fresh window, the editor open: ${ms(own.total)} (import ${ms(own.imported)}, ` +
        `parse ${ms(own.total - own.imported)}; fetching the chunk alone ${ms(own.fetched)}); aim under 500 ms ${load()}`,
    );
  });
} finally {
  await cloud.stop();
  stopAll();
}
