import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { useCloudAndBrowser } from './suite.mjs';
import { administratorCalls, pickGoods } from './trading.mjs';

const LISTS = [
  { hash: '#/sales/orders/ordersList', salesman: true },
  { hash: '#/sales/orders/refundList', salesman: true },
  { hash: '#/purchase/orders/ordersList', salesman: false },
  { hash: '#/purchase/orders/refundList', salesman: false },
];

// Details that show the refusal in place, and those that show it and close their tab.
const STAYING = [
  'sales/orders/ordersDetail',
  'sales/orders/refundDetail',
  'purchase/orders/ordersDetail',
  'purchase/orders/refundDetail',
];
const CLOSING = [
  'stock/orders/detail',
  'stock/transfer/detail',
  'stock/invetak/detail',
  'finance/receipt/detail',
  'finance/payment/detail',
  'finance/chargeoff/detail',
  'finance/dailyIncpay/detail',
  'finance/transfer/detail',
  'deliver/detail',
];

const goTo = (page, hash) => page.evaluate((target) => (location.hash = target), hash);

/**
 * Opens a list and waits until it is the one shown: the list left behind stays visible for a moment
 * after the route changes, and its header would answer for the new one.
 */
async function openList(page, hash) {
  await page.evaluate(() => document.querySelectorAll('.gi-table').forEach((table) => (table.dataset.left = '1')));
  await goTo(page, hash);
  await page.waitForFunction(() => {
    const shown = [...document.querySelectorAll('.gi-table')].filter((table) => table.getClientRects().length);
    return (
      shown.length === 1 &&
      !shown[0].dataset.left &&
      [...shown[0].querySelectorAll('.arco-table-th')].some((cell) => cell.textContent.trim() === '订单日期')
    );
  });
}

/** The shown list's header titles and the width of its 备注 column, in CSS pixels (lists kept in other tabs stay in the page, hidden). */
function listHeader(page) {
  return page.evaluate(() => {
    const cells = [...document.querySelectorAll('.gi-table .arco-table-th')].filter((cell) => cell.getClientRects().length);
    const remark = cells.find((cell) => cell.textContent.trim() === '备注');
    return { titles: cells.map((cell) => cell.textContent.trim()), remarkWidth: remark?.getBoundingClientRect().width ?? 0 };
  });
}

describe('trading screens at the window’s default size', () => {
  const env = useCloudAndBrowser({ viewport: { width: 1280, height: 800 } });
  const seeded = {};
  before(async () => {
    seeded.call = await administratorCalls(env);
    seeded.tissue = await seeded.call('goods/index/saveGoods', {
      goodsId: '',
      version: 'v2',
      data: {
        name: '纸巾',
        unit: '包',
        unit_list: [{ unit: '包', scale: 1 }],
        sku_datas: [{ unit: '包', name: '', skus: [], price: 850 }],
      },
    });
  });

  it('lists 备注 at a readable width, and 业务员 only where the user shows it on the sales lists', async () => {
    const page = await signedInPage(env, LISTS[0].hash);
    for (const { hash, salesman } of LISTS) {
      await openList(page, hash);
      const list = page.locator('.gi-table:visible');
      const { titles, remarkWidth } = await listHeader(page);
      assert.ok(remarkWidth >= 159, `${hash}: 备注 is ${remarkWidth}px wide`);
      assert.ok(!titles.includes('业务员'), `${hash} shows 业务员`);

      await list.locator('.gi-table__toolbar .arco-btn').last().click();
      const settings = page.locator('.gi-table__settings:visible');
      const offered = settings.locator('.arco-checkbox').filter({ hasText: '业务员' });
      await settings.waitFor();
      assert.equal(await offered.count(), salesman ? 1 : 0, hash);
      if (salesman) {
        await offered.click();
        await list.locator('.arco-table-th').filter({ hasText: '业务员' }).first().waitFor();
        assert.ok((await listHeader(page)).remarkWidth >= 159, `${hash}: 备注 keeps its width beside 业务员`);
      }
      await list.locator('.gi-table__toolbar .arco-btn').last().click();
      await settings.waitFor({ state: 'hidden' });
    }
  });

  it('says "缺少订单ID" on a detail opened without an id, and closes the tab where the page asks', async () => {
    const page = await signedInPage(env, '#/home');
    for (const path of STAYING) {
      await goTo(page, `#/${path}`);
      await page.locator('.arco-result').filter({ hasText: '缺少订单ID' }).waitFor();
    }
    for (const path of CLOSING) {
      await page.locator('.arco-message').first().waitFor({ state: 'detached' });
      await goTo(page, `#/${path}`);
      await page.locator('.arco-message').filter({ hasText: '缺少订单ID' }).waitFor();
      await page.waitForFunction((closed) => !location.hash.startsWith(`#/${closed}`), path);
    }
  });

  it('prices a new line at the price the goods editor saved moments before in the same page', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersCreate');
    const total = page.locator('.pv-orders-goods-table__totals');
    await pickGoods(page, '纸巾');
    await total.getByText('商品总额：8.50').waitFor();

    await goTo(page, `#/goods/create?id=${seeded.tissue}`);
    const form = page.locator('.goods-create');
    await page.waitForFunction(
      () => document.querySelector('.goods-create input[placeholder="请填写商品名称"]')?.value === '纸巾',
    );
    await form.getByPlaceholder('填写批发价').first().fill('9');
    await form.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.getByText('保存成功').waitFor();

    // The entry opens afresh in the same page, where the goods record read for the first line is still at hand.
    await goTo(page, '#/sales/orders/ordersCreate');
    await total.getByText('商品总额：0.00').waitFor();
    await pickGoods(page, '纸巾');
    await total.getByText('商品总额：9.00').waitFor();
  });
});
