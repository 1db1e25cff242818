// Sales or purchase screens in Chromium against a local cloud started for the
// run: how long a 300-line order's detail takes to show its lines, and how long
// saving a 50-line order takes to reach its detail. Prints figures only.
//   PELOR_CLOUD=build/cloud/pelor-cloud PELOR_WEB_DIST=web/dist \
//     node --import ./tests/support/register-pages.mjs tests/bench/sales.mjs [sales|purchase]
// The client compiles the gateway's port in: run it while nothing else holds it.
import { readFileSync } from 'node:fs';
import os from 'node:os';
import * as XLSX from 'xlsx';
import { createClient } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';
import { launchBrowser } from '../e2e/browser.mjs';
import { signedInPage } from '../e2e/printing.mjs';

const RUNS = Number(process.env.SALES_RUNS ?? 3);
const GATEWAY_PORT = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8')).cloud.gatewayPort;

/** What differs between the document kinds measured: their party, actions and screens. */
const KINDS = {
  sales: {
    saveParty: ['store/index/saveStore', (data) => ({ storeId: '', data })],
    partyField: 'store_id',
    partyPlaceholder: '请选择客户',
    area: 'sales/orders/',
    entry: '#/sales/orders/ordersCreate',
    detail: '#/sales/orders/ordersDetail/',
  },
  purchase: {
    saveParty: ['supplierv2/index/saveSupplier', (data) => ({ supplierId: '', version: 'v2', data })],
    partyField: 'supplier_id',
    partyPlaceholder: '请选择供应商',
    area: 'purchase/orders/',
    entry: '#/purchase/orders/ordersCreate',
    detail: '#/purchase/orders/ordersDetail/',
  },
};
const kind = KINDS[process.argv[2] ?? 'sales'];
if (!kind) throw new Error(`unknown document kind: ${process.argv[2]}; one of ${Object.keys(KINDS).join(', ')}`);

function sheet(rows) {
  const headers = ['商品编号', '商品名称', '规格型号', '单位', '数量', '原价', '折扣', '单价', '总金额', '备注'];
  const data = Array.from({ length: rows }, (_, i) => [`B${i}`, `整单商品${i}`, '', '件', 1 + (i % 5), '', '', 3.5 + i, '', '']);
  const book = XLSX.utils.book_new();
  XLSX.utils.book_append_sheet(book, XLSX.utils.aoa_to_sheet([['注意事项'], headers, ...data]), '商品导入');
  return Buffer.from(XLSX.write(book, { type: 'array', bookType: 'xlsx' }));
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const load = () =>
  os
    .loadavg()
    .map((value) => value.toFixed(2))
    .join(' ');
const report = (title, values) =>
  console.log(`${title}: median ${median(values).toFixed(0)} ms (${values.map((v) => v.toFixed(0)).join(', ')}), load ${load()}`);

/** Scrolls the box that scrolls `cell` (the table's own list when it draws only the lines in view, else the page) to its end. */
function scrollToEnd(cell) {
  return cell.evaluate((element) => {
    let box = element.parentElement;
    while (box && !(box.scrollHeight > box.clientHeight && /auto|scroll/.test(getComputedStyle(box).overflowY)))
      box = box.parentElement;
    (box ?? document.scrollingElement).scrollTo({ top: (box ?? document.scrollingElement).scrollHeight });
  });
}

/**
 * Opens the detail of a stored 300-line order; the clock runs from navigation until its first line is drawn,
 * the lines are scrolled to their end and the last line is drawn.
 */
async function detailOfLongOrder(env, ordersId) {
  const page = await signedInPage(env, '#/home');
  const lines = page.locator('.arco-table');
  const start = Date.now();
  await page.goto(`${env.cloud.gatewayUrl}/${kind.detail}${ordersId}`);
  const first = lines.getByText('长单商品0', { exact: true });
  await first.waitFor({ timeout: 60_000 });
  await scrollToEnd(first);
  await lines.getByText('长单商品299', { exact: true }).waitFor({ timeout: 60_000 });
  const ms = Date.now() - start;
  await page.close();
  return ms;
}

/** In the page: the time from the click on the save button to the detail's table holding the last line. */
function watchSaveToDetail() {
  document.addEventListener('click', () => (window.saveClickAt = performance.now()), { capture: true, once: true });
  const observer = new MutationObserver(() => {
    const cells = document.querySelectorAll('.trade-detail__spin .arco-table-td');
    if (![...cells].some((cell) => cell.textContent.includes('整单商品49'))) return;
    window.saveToDetail = performance.now() - window.saveClickAt;
    observer.disconnect();
  });
  observer.observe(document.body, { childList: true, subtree: true, characterData: true });
}

/**
 * Enters 50 imported lines and saves; the clock runs from the click to the detail showing its lines.
 * Both ends are taken in the page: the test driver's checks before it clicks and its polling for the
 * line are its own work, not the screen's. The driver waits for the page's figure, not for the line:
 * its text search over the page ran 20-30 ms at a time on the page's main thread, inside the interval.
 */
async function saveFiftyLines(env, file) {
  const page = await signedInPage(env, kind.entry);
  await page.getByPlaceholder(kind.partyPlaceholder).first().click();
  await page.locator('.arco-select-option').filter({ hasText: '测速往来' }).first().click();
  await page.getByRole('button', { name: '导入商品' }).click();
  await page
    .locator('.arco-modal input[type=file]')
    .setInputFiles({ name: 'lines.xlsx', mimeType: 'application/octet-stream', buffer: file });
  await page.getByText('执行数据导入, 完成').waitFor({ timeout: 60_000 });
  await page.getByRole('button', { name: '确定' }).click();
  const save = await page.getByRole('button', { name: '保存 (Ctrl+S)' }).elementHandle();
  await page.evaluate(watchSaveToDetail);
  await save.click();
  await page.waitForFunction(() => window.saveToDetail !== undefined, null, { timeout: 60_000, polling: 250 });
  const ms = await page.evaluate(() => window.saveToDetail);
  await page.locator('.arco-table').getByText('整单商品49', { exact: true }).waitFor();
  await page.close();
  return ms;
}

const env = {};
try {
  env.cloud = await startCloud({ gatewayPort: GATEWAY_PORT, webDir: process.env.PELOR_WEB_DIST });
  env.browser = await launchBrowser();
  env.context = await env.browser.newContext();
  const client = await createClient(env.cloud.gatewayUrl);
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  const [partyAction, partyQuery] = kind.saveParty;
  const partyId = (await client.action(partyAction, partyQuery({ name: '测速往来' }))).data;
  const lines = Array.from({ length: 300 }, (_, i) => ({
    goods_name: `长单商品${i}`,
    goods_unit: '件',
    goods_cnt: 2,
    goods_price: 150,
    total_money: 300,
  }));
  const saved = await client.action(`${kind.area}saveOrders`, {
    ordersId: '',
    data: { [kind.partyField]: partyId, orders_date: Date.now(), orders_goods: lines, orders_total_money: 90000 },
  });
  if (saved.code) throw new Error(saved.message);

  const details = [];
  for (let run = 0; run < RUNS; run++) details.push(await detailOfLongOrder(env, saved.data));
  report('300-line detail shows its lines (aim 1000 ms)', details);

  const file = sheet(50);
  const saves = [];
  for (let run = 0; run < RUNS; run++) saves.push(await saveFiftyLines(env, file));
  report('50-line save reaches its detail (aim 500 ms)', saves);
} finally {
  await env.browser?.close();
  await env.cloud?.stop();
}
