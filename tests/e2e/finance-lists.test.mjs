import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { administratorCalls, useSeededSuite } from './trading.mjs';

/** A customer and its advance receipts of the given cents, with their numbers. */
async function customerWithReceipts(call, name, amounts) {
  const store = await call('store/index/saveStore', { storeId: '', data: { name } });
  const numbers = [];
  for (const fen of amounts) {
    const receipt = { settle_type: 30, biz_type: 1, biz_id: store, account_id: '10', actual_money: fen, discount_money: 0 };
    const ordersId = await call('finance/receipt/createOrders', { data: { ...receipt, orders_list: [], orders_no: '' } });
    numbers.push((await call('finance/receipt/getOrders', { ordersId })).orders_no);
  }
  return { store, numbers };
}

async function seed(env) {
  const call = await administratorCalls(env);
  const first = await customerWithReceipts(call, '李记商行', [1200]);
  const second = await customerWithReceipts(call, '张记商行', [3000, 4500, 700]);
  return { call, first, second };
}

/** The receipt numbers the list shows, once it shows as many rows as `expected` holds, among them its first. */
async function listedNumbers(page, expected) {
  const rows = '.finance-list .arco-table-body .arco-table-tr:not(.arco-table-tr-empty)';
  await page.locator('.finance-list').getByText(expected[0], { exact: true }).waitFor();
  await page.waitForFunction(
    ([selector, count]) => document.querySelectorAll(selector).length === count,
    [rows, expected.length],
  );
  const links = await page.locator(rows).locator('.arco-link').allTextContents();
  return links.map((text) => text.trim()).filter((text) => !['详情', '更多'].includes(text));
}

describe('money lists in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('shows each customer its own receipts when the kept-open list is reached from two customer details', async () => {
    const page = await signedInPage(env, `#/store/detail/${seeded.first.store}`);
    const openReceipts = async (store) => {
      await page.evaluate((hash) => (location.hash = hash), `#/store/detail/${store}?t=${Date.now()}`);
      await page.locator('.store-detail').getByText('收款记录', { exact: true }).click();
      await page.waitForURL(new RegExp(`#/finance/receipt/index\\?.*bizId=${store}`));
    };

    await openReceipts(seeded.first.store);
    assert.deepEqual(await listedNumbers(page, seeded.first.numbers), seeded.first.numbers);

    await openReceipts(seeded.second.store);
    assert.deepEqual((await listedNumbers(page, seeded.second.numbers)).sort(), [...seeded.second.numbers].sort());
  });

  it("reads the account list's 合计 row as the label and the sum of the balances, with nothing else on it", async () => {
    const answer = await seeded.call('finance/account/listAccount', { pageNo: 1, pageSize: 1000, showBalance: true });
    const total = (answer.data ?? answer).reduce((sum, account) => sum + Number(account.balance), 0);

    const page = await signedInPage(env, '#/finance/account/index');
    const summary = page.locator('.finance-account tfoot tr');
    await summary.getByText('合计', { exact: true }).waitFor();
    const cells = (await summary.locator('td').allTextContents()).map((text) => text.trim()).filter(Boolean);
    assert.deepEqual(cells, ['合计', (total / 100).toFixed(2)]);
    assert.equal(await summary.locator('a, button, input, .arco-tag').count(), 0);
  });
});
