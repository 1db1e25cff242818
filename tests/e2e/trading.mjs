// Steps the trading document screens share in the browser: the entry's line
// table and party picker, the detail's state cell, stock menu and dialogs,
// and the administrator's calls that seed them.
import assert from 'node:assert/strict';
import { readFile } from 'node:fs/promises';
import { before } from 'node:test';
import XLSX from 'xlsx';
import { createClient } from '../support/cloud-client.mjs';
import { bottleAndBoxGoods } from '../support/goods-records.mjs';
import { useCloudAndBrowser } from './suite.mjs';

/** Calls actions as the administrator; each resolves with the answer's data and fails on a refusal. */
export async function administratorCalls(env) {
  const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  return async (path, data) => {
    const answer = await client.action(path, data);
    assert.equal(answer.code, 0, `${path}: ${answer.message}`);
    return answer.data;
  };
}

/** The suite's cloud and browser, and what `seed` answered for them before the first test. */
export function useSeededSuite(seed) {
  const env = useCloudAndBrowser();
  const seeded = {};
  before(async () => Object.assign(seeded, await seed(env)));
  return { env, seeded };
}

/** Resolves once the cloud has answered `action` to the page. */
export function answered(page, action) {
  return page.waitForResponse((response) => (response.request().postData() ?? '').includes(action));
}

/** The list after 查询, its loading finished. */
export async function searched(page, action) {
  const listed = answered(page, action);
  await page.getByRole('button', { name: '查询' }).first().click();
  await listed;
  await page.locator('.gi-table .arco-spin-loading').waitFor({ state: 'detached' });
}

export const closed = (dialog) => dialog.waitFor({ state: 'hidden' });

export const stateShows = (page, text) => page.locator('.gi-cell-status').getByText(text).waitFor();

/** Confirms the dialog that shows `text` and waits until it has gone. */
export async function confirmDialog(page, text) {
  const dialog = page.locator('.arco-modal').filter({ hasText: text });
  await dialog.getByRole('button', { name: '确定' }).click();
  await closed(dialog);
}

/** Chooses the customer or supplier `name` in the entry's party picker. */
export async function chooseParty(page, placeholder, name) {
  await page.getByPlaceholder(placeholder).first().click();
  await page.locator('.arco-select-option').filter({ hasText: name }).first().click();
}

/** Picks goods on the table's last (blank) line through its search popover; a new blank line follows. */
export async function pickGoods(page, name) {
  const rows = '.pv-orders-goods-table tbody tr';
  const before = await page.locator(rows).count();
  const search = page.locator(rows).last().getByPlaceholder('输入关键字搜索');
  await search.click();
  await search.fill(name);
  await page.locator('.pv-good-select-popover tbody tr').filter({ hasText: name }).first().click();
  await page.waitForFunction(([selector, count]) => document.querySelectorAll(selector).length > count, [rows, before]);
}

/** Sets the unit of the line at `index` of the line table. */
export async function chooseUnit(page, index, unit) {
  const unitSelect = page.locator('.pv-orders-goods-table tbody tr').nth(index).locator('.arco-select').first();
  await unitSelect.click();
  await page
    .locator('.arco-select-option')
    .filter({ hasText: new RegExp(`^\\s*${unit}`) })
    .click();
  await unitSelect.getByText(unit).waitFor();
}

/** The party picker (by its placeholder) and the goods picker's stock of the entry at `entryHash`. */
export function entryPickers(entryHash, partyPlaceholder) {
  return {
    chooseParty: (page, name) => chooseParty(page, partyPlaceholder, name),
    pickerStock: (env, name) => pickerStock(env, entryHash, name),
  };
}

/** The stock of a goods as the goods picker of the entry at `entryHash` shows it under 可用库存, read in a page of its own. */
export async function pickerStock(env, entryHash, name) {
  const page = await env.context.newPage();
  await page.goto(`${env.cloud.gatewayUrl}/${entryHash}?t=${Date.now()}`);
  await page.getByRole('button', { name: '选择商品' }).click();
  const picker = page.locator('.arco-modal').filter({ hasText: '选择商品' });
  await picker.getByPlaceholder('输入名称/编号搜索').fill(name);
  const listed = answered(page, 'goods/index/listGoods');
  await picker.getByRole('button', { name: '查询' }).click();
  await listed;
  const cell = picker.locator('tbody tr').filter({ hasText: name }).first().locator('td').last();
  const text = (await cell.textContent()).trim();
  await page.close();
  return text;
}

export const saveEntry = (page) => page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();

/** The id of the document the page shows under `detail` (ordersDetail, refundDetail). */
export const detailIdOf = (page, detail) => page.url().match(new RegExp(`${detail}/([^?]+)`))[1];

/** Leaves the return's reason at 其他 with `text` as its explanation. */
export async function giveOtherReason(page, text) {
  // The reason starts at 产品损坏, so its select shows that name instead of its placeholder.
  const reason = page.locator('.arco-form-item').filter({ hasText: '退货原因' }).locator('.arco-select-view');
  await reason.getByText('产品损坏').waitFor();
  await reason.click();
  await page.locator('.arco-select-option').filter({ hasText: '其他' }).click();
  await page.locator('.arco-form-item').filter({ hasText: '退货说明' }).locator('textarea').fill(text);
}

/** Narrows the list to the documents in `state` and searches it. */
export async function listInState(page, action, state) {
  await page.locator('.filter-orders .arco-select').first().click();
  await page.locator('.arco-select-option').filter({ hasText: state }).click();
  await searched(page, action);
}

/** Exports the checked `row` with its lines through the dialog that shows `dialogText`; answers the sheet's rows. */
export async function exportChecked(page, row, dialogText, withLines) {
  await row.locator('.arco-checkbox').click();
  await page.getByRole('button', { name: '导出' }).click();
  await page.locator('.arco-dropdown-option').filter({ hasText: '导出勾选订单' }).click();
  const exporting = page.locator('.arco-modal').filter({ hasText: dialogText });
  await exporting.getByText(withLines).click();
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    exporting.getByRole('button', { name: '立即导出' }).click(),
  ]);
  const book = XLSX.read(await readFile(await download.path()));
  return XLSX.utils.sheet_to_json(book.Sheets[book.SheetNames[0]], { defval: '' });
}

/** 作废 on the detail, confirmed. */
export async function voidDocument(page) {
  await page.getByRole('button', { name: '作废' }).click();
  await confirmDialog(page, '您确定要删除该项吗?');
}

/** Voids the document and checks that the list at `listHash` no longer shows `ordersNo`. */
export async function voidAndUnlist(env, page, listHash, action, ordersNo) {
  await voidDocument(page);
  await page.getByText('订单已删除').waitFor();
  await page.goto(`${env.cloud.gatewayUrl}/${listHash}`);
  await page.locator('.gi-table').waitFor();
  await searched(page, action);
  assert.equal(await page.getByText(ordersNo).count(), 0);
}

/** 撤销 of the document's stock-in or stock-out (`word`), both dialogs confirmed. */
export async function undoStock(page, word) {
  await page.getByRole('button', { name: '撤销' }).click();
  await confirmDialog(page, '您确定要回撤操作吗?');
  await confirmDialog(page, `确认要【撤销${word}】嘛？`);
}

/**
 * 全部出库 or 全部入库 from the detail's stock menu into `warehouse` (the
 * preselected default unless named); answers the warehouse dialog.
 */
export async function stockAll(page, word, warehouse) {
  await page.getByRole('button', { name: word, exact: true }).click();
  await page
    .locator('.arco-dropdown-option')
    .filter({ hasText: `全部${word}` })
    .click();
  const dialog = page.locator('.arco-modal').filter({ hasText: `选择${word}仓库` });
  if (warehouse) await dialog.locator('.arco-radio').filter({ hasText: warehouse }).click();
  else await dialog.locator('.arco-radio-checked').filter({ hasText: '默认仓库' }).waitFor();
  await dialog.getByRole('button', { name: '确定' }).click();
  return dialog;
}

/** 全部出库 or 全部入库 refused with `refusal`: the dialog is cancelled once the refusal shows. */
export async function refusedStockAll(page, word, warehouse, refusal) {
  const dialog = await stockAll(page, word, warehouse);
  await page.getByText(refusal).waitFor();
  await dialog.getByRole('button', { name: '取消' }).click();
  await closed(dialog);
}

/**
 * 矿泉水, sold at 2.00 a 瓶 and 24.00 a 箱 of 12, bought at 1.00 and 12.00,
 * with 100 瓶 in the default warehouse; and its stock over all warehouses.
 */
export async function seedWater(call) {
  const water = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: bottleAndBoxGoods('矿泉水', { price: 200, bid_price: 100 }, { price: 2400, bid_price: 1200 }),
  });
  const warehouses = await call('stock/warehouse/list', {});
  const warehouse = (warehouses.data ?? warehouses).find((row) => row.name === '默认仓库');
  await call('stock/orders/intoOrders', {
    data: {
      stk_type: 9,
      warehouse_id: warehouse._id,
      orders_goods: [{ goods_id: water, goods_unit: '瓶', goods_cnt: 100, goods_price: 100 }],
    },
  });
  const stockOf = async () => {
    const rows = await call('goods/index/listGoods', { keyword: '矿泉水', pageSize: 20, simple: true });
    return Number((rows.data ?? rows).find((row) => row._id === water).stock_num);
  };
  return { water, stockOf };
}
