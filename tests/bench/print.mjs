// The print preview in Chromium against a local cloud started for the run:
// a 300-line sales order's preview and its PDF, a batch of 10 orders of 30
// lines to the print assistant's fake and the designer opening a page of 200
// elements; then the sizes of the main chunk and the frames' bundles. Prints
// figures only.
//   PELOR_CLOUD=build/cloud/pelor-cloud PELOR_WEB_DIST=web/dist \
//     node --import ./tests/support/register-pages.mjs tests/bench/print.mjs
// The client compiles the gateway's port in and the assistant's fake holds
// its fixed port: run it while nothing else holds either.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';
import { launchBrowser } from '../e2e/browser.mjs';
import { openDesignerWith } from '../e2e/designer.mjs';
import { signedInPage } from '../e2e/printing.mjs';
import { startPrintAssistant } from '../fakes/print-assistant.mjs';
import { createClient } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';
import { aimsTable, list, loadAverage, median } from './figures.mjs';

const RUNS = Number(process.env.PRINT_RUNS ?? 3);
const deployment = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const WEB_DIST = process.env.PELOR_WEB_DIST;

const lines = (count, prefix) =>
  Array.from({ length: count }, (_, i) => ({
    goods_name: `${prefix}${i}`,
    goods_unit: '件',
    goods_cnt: 2,
    goods_price: 150,
    total_money: 300,
  }));

/** Calls an action as the client's user; a refusal ends the run. */
const caller = (client) => async (action, data) => {
  const answer = await client.action(action, data);
  if (answer.code) throw new Error(`${action}: ${answer.message}`);
  return answer.data;
};

async function seed(act) {
  const storeId = await act('store/index/saveStore', { storeId: '', data: { name: '测速客户' } });
  const order = (count, prefix) =>
    act('sales/orders/saveOrders', {
      ordersId: '',
      data: { store_id: storeId, orders_date: Date.now(), orders_goods: lines(count, prefix), orders_total_money: count * 300 },
    });
  const longOrder = await order(300, '长单商品');
  for (let i = 0; i < 10; i++) await order(30, `批量${i}-`);
  return longOrder;
}

const dialogOf = (page) => page.locator('.arco-modal').filter({ hasText: '打印预览' });
const frameOf = (page) => page.frameLocator('.print-frame');

/** The long order's preview from its detail: the clock runs from 打印 to its pages in the frame. */
async function previewOfLongOrder(env, ordersId) {
  const page = await signedInPage(env, `#/sales/orders/ordersDetail/${ordersId}`);
  await page.getByTestId('print-orders').waitFor();
  const start = Date.now();
  await page.getByTestId('print-orders').click();
  await frameOf(page).locator('.hiprint-printPaper').last().getByText('长单商品299').waitFor({ timeout: 60_000 });
  const preview = Date.now() - start;
  const pages = await frameOf(page).locator('.hiprint-printPaper').count();

  const exportStart = Date.now();
  await dialogOf(page).getByRole('button', { name: '导出' }).click();
  const download = page.waitForEvent('download', { timeout: 120_000 });
  const failure = page.locator('.arco-message').filter({ hasText: '生成Pdf文档失败' });
  await page.locator('.arco-dropdown-option').getByText('导出PDF文档', { exact: true }).click();
  const failed = failure.waitFor({ timeout: 120_000 }).then(() => failure.innerText());
  // The loser of the race fails later on its own; that is no error of the run.
  for (const wait of [download, failed]) wait.catch(() => undefined);
  const outcome = await Promise.race([download, failed]);
  const exported = Date.now() - exportStart;
  if (typeof outcome === 'string') {
    console.log(`  the PDF export failed after ${exported} ms: ${outcome}`);
    await page.close();
    return { preview, exported: -1, pages };
  }
  const pdf = readFileSync(await outcome.path()).toString('latin1');
  const pdfPages = pdf.match(/\/Type \/Page\b/g)?.length ?? 0;
  if (pdfPages !== pages) console.log(`  the PDF holds ${pdfPages} pages of the preview's ${pages}`);
  await page.close();
  return { preview, exported, pages };
}

/** The sales list with its 10 rows checked. */
async function listWithTenChecked(env) {
  const page = await signedInPage(env, '#/sales/orders/ordersList');
  const rows = page.locator('.gi-table tbody .arco-table-tr');
  await rows.nth(9).waitFor();
  for (const row of await rows.all()) await row.locator('.arco-checkbox').click();
  return page;
}

/**
 * 打印 on 10 checked orders until their preview is drawn, then, the assistant's device chosen
 * (its list loads when opened, which is not timed), 打印 in the preview until the assistant has the job.
 */
async function batchToAssistant(env, assistant) {
  const page = await listWithTenChecked(env);
  const openStart = Date.now();
  await page.getByTestId('print-orders').click();
  await frameOf(page).locator('.hiprint-printPanel').nth(9).waitFor({ timeout: 60_000 });
  const open = Date.now() - openStart;
  const dialog = dialogOf(page);
  await dialog.locator('.device-select').click();
  await page
    .locator('.arco-select-option')
    .filter({ hasText: /^A4激光$/ })
    .click();
  await dialog.locator('.device-select').getByText('A4激光').waitFor();
  const jobs = assistant.jobs.length;
  const printStart = Date.now();
  await dialog.getByRole('button', { name: '打印', exact: true }).click();
  while (assistant.jobs.length === jobs) await new Promise((resolve) => setImmediate(resolve));
  const print = Date.now() - printStart;
  await page.close();
  return { open, print, whole: open + print };
}

/** The designer from the template page until all 200 elements of a stored page show. */
async function designerOfTwoHundred(env, act) {
  const { page, ms } = await openDesignerWith(env, act, 200);
  await page.close();
  return ms;
}

/** Bytes and gzipped bytes of the client's main chunk and of the frames' bundles. */
function chunkSizes() {
  const sized = (file) => {
    const bytes = readFileSync(file);
    return `${(bytes.length / 1024).toFixed(0)} KiB (${(gzipSync(bytes).length / 1024).toFixed(0)} KiB gzipped)`;
  };
  const scripts = path.join(WEB_DIST, 'static/js');
  // The build names small shared pieces "main-" too; the main chunk is the largest.
  const main = readdirSync(scripts)
    .filter((name) => /^main-.*\.js$/.test(name))
    .sort((a, b) => statSync(path.join(scripts, b)).size - statSync(path.join(scripts, a)).size)[0];
  const bundle = (name) => `${name}.js: ${sized(path.join(WEB_DIST, `static/${name}/${name}.js`))}`;
  return { main: `${main}: ${sized(path.join(scripts, main))}`, frame: bundle('print-frame'), design: bundle('print-design') };
}

const env = {};
let assistant;
try {
  assistant = await startPrintAssistant({
    accessToken: deployment.print.assistantToken,
    printers: { '': [{ name: 'A4激光', isDefault: true }] },
  });
  env.cloud = await startCloud({ gatewayPort: deployment.cloud.gatewayPort, webDir: WEB_DIST });
  env.browser = await launchBrowser();
  env.context = await env.browser.newContext();
  const client = await createClient(env.cloud.gatewayUrl);
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  const act = caller(client);
  const longOrder = await seed(act);

  const previews = [];
  for (let run = 0; run < RUNS; run++) previews.push(await previewOfLongOrder(env, longOrder));
  const batches = [];
  for (let run = 0; run < RUNS; run++) batches.push(await batchToAssistant(env, assistant));
  const designs = [];
  for (let run = 0; run < RUNS; run++) designs.push(await designerOfTwoHundred(env, act));

  const rows = [
    ['300-line order: preview', 1500, previews.map((p) => p.preview)],
    [`300-line order: PDF of its ${previews[0].pages} pages`, 8000, previews.map((p) => p.exported)],
    ['10 orders of 30 lines to the assistant', 4000, batches.map((b) => b.whole)],
    ['the designer opens 200 elements', 2000, designs],
  ];
  for (const [aim, , values] of rows) console.log(`${aim}: ${list(values)} ms, load ${loadAverage()}`);
  console.log(`  the preview drew ${previews[0].pages} pages`);
  console.log(
    `  the batch: list 打印 to its preview ${list(batches.map((b) => b.open))} ms, the preview's 打印 to the job ${list(batches.map((b) => b.print))} ms`,
  );
  console.log(
    aimsTable(
      rows.map(([aim, target, values]) => [aim, `< ${target} ms`, `${median(values).toFixed(0)} ms`, median(values) < target]),
    ),
  );
  const sizes = chunkSizes();
  console.log(`main chunk ${sizes.main}; frame bundles ${sizes.frame}, ${sizes.design}`);
} finally {
  await env.browser?.close();
  await env.cloud?.stop();
  await assistant?.stop();
}
