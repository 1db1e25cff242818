import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { administratorCalls, answered, seedWater, useSeededSuite } from './trading.mjs';

const localDate = (ms) => {
  const day = new Date(ms);
  return [day.getFullYear(), day.getMonth() + 1, day.getDate()].map((part) => String(part).padStart(2, '0')).join('-');
};

/**
 * An approved sales order of 5 bottles at 2,500.50 today and one of a bottle
 * at 3,000.00 earlier this month (the month's first hour: today's, on the
 * 1st), a receipt of 80.00 and a payment of 50.05.
 */
async function seed(env) {
  const call = await administratorCalls(env);
  const { water } = await seedWater(call);
  const store = await call('store/index/saveStore', { storeId: '', data: { name: '首页客户' } });
  const supplier = await call('supplierv2/index/saveSupplier', { supplierId: '', version: 'v2', data: { name: '首页供应商' } });
  const now = new Date();
  const monthStart = new Date(now.getFullYear(), now.getMonth(), 1, 1).getTime();
  const sell = async (date, count, price) => {
    const line = {
      goods_id: water,
      goods_name: '矿泉水',
      goods_unit: '瓶',
      goods_cnt: count,
      goods_price: price,
      total_money: count * price,
    };
    const data = { store_id: store, orders_date: date, orders_no: '', orders_goods: [line], orders_total_money: count * price };
    const ordersId = await call('sales/orders/saveOrders', { ordersId: '', data });
    await call('sales/orders/approvedOrders', { ordersId });
    return { date, cents: count * price };
  };
  const orders = [await sell(now.getTime(), 5, 250050), await sell(Math.min(monthStart, now.getTime()), 1, 300000)];
  // Approved: the month's receipts and payments count approved records only.
  const advance = async (kind, settleType, bizType, bizId, cents) => {
    const ordersId = await call(`finance/${kind}/createOrders`, {
      data: {
        settle_type: settleType,
        biz_type: bizType,
        biz_id: bizId,
        account_id: '10',
        actual_money: cents,
        discount_money: 0,
        orders_list: [],
        orders_no: '',
      },
    });
    await call(`finance/${kind}/approvedOrders`, { ordersId });
  };
  await advance('receipt', 30, 1, store, 8000);
  await advance('payment', 40, 2, supplier, 5005);
  const today = localDate(now.getTime());
  const todays = orders.filter((order) => localDate(order.date) === today);
  return {
    today,
    day: { cents: todays.reduce((sum, order) => sum + order.cents, 0), count: todays.length },
    month: { cents: orders.reduce((sum, order) => sum + order.cents, 0), count: orders.length },
  };
}

/** Yuan with separators and two decimals, as the cards show cents. */
const yuan = (cents) => (cents / 100).toLocaleString('en-US', { minimumFractionDigits: 2, maximumFractionDigits: 2 });

/** Waits until the card titled `title` has counted up to `figure` and shows `count`. */
async function cardShows(page, title, figure, count) {
  const card = page.locator('.total-data__card').filter({ hasText: title });
  await card.getByText(count, { exact: true }).waitFor();
  const value = await card.locator('.arco-statistic-value').elementHandle();
  await page.waitForFunction(([element, expected]) => element.innerText.trim() === expected, [value, figure]);
}

const DATE = /\d{4}-\d{2}-\d{2}/;

/**
 * Halves the trend's width, pointing at its middle each time, until the
 * tooltip shows `date`; answers the tooltip's text. The pointer leaves the
 * chart between moves, so each reading is of the latest point.
 */
async function trendTooltipAt(page, chart, date) {
  await chart.locator('canvas').first().waitFor();
  await chart.scrollIntoViewIfNeeded();
  const box = await chart.boundingBox();
  const element = await chart.elementHandle();
  const tooltipShown = (shown) =>
    page.waitForFunction(
      ([node, source, expected]) => new RegExp(source).test(node.innerText) === expected,
      [element, DATE.source, shown],
    );
  let [left, right] = [box.x, box.x + box.width];
  while (right - left > 2) {
    const x = (left + right) / 2;
    await page.mouse.move(x, box.y - 8);
    await tooltipShown(false);
    await page.mouse.move(x, box.y + box.height / 2);
    await tooltipShown(true);
    const text = await chart.innerText();
    const shown = text.match(DATE)[0];
    if (shown === date) return text;
    if (shown < date) left = x;
    else right = x;
  }
  assert.fail(`the trend has no point at ${date}`);
}

/** Signs the administrator in and opens `hash` in a page of its own once the trend has been answered there. */
async function pageWithTrend(env, hash) {
  await signedInPage(env, '#/home');
  const page = await env.context.newPage();
  const trend = answered(page, 'sales/report/groupSalesStatsByDate');
  await page.goto(`${env.cloud.gatewayUrl}/${hash}`);
  await trend;
  return page;
}

describe('the home page in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it("shows today's and this month's figures, today's point of the trend, and opens a tile's page", async () => {
    const page = await pageWithTrend(env, '#/home');
    await cardShows(page, '今日销售', yuan(seeded.day.cents), `销售笔数 ${seeded.day.count}`);
    await cardShows(page, '本月销售', yuan(seeded.month.cents), `销售笔数 ${seeded.month.count}`);
    await cardShows(page, '本月收款', `${yuan(8000)}元`, '收款笔数 1');
    await cardShows(page, '本月付款', `${yuan(5005)}元`, '付款笔数 1');

    const tooltip = await trendTooltipAt(page, page.locator('.sales-trend__chart'), seeded.today);
    const compact = tooltip.replace(/\s/g, '');
    assert.ok(compact.includes(`销售额${(seeded.day.cents / 100).toLocaleString('en-US')}`), tooltip);
    assert.ok(compact.includes(`销售笔数${seeded.day.count}`), tooltip);

    await page.locator('.shortcut-tiles__tile').filter({ hasText: '客户' }).click();
    await page.waitForURL(/#\/store\/index$/);
  });

  it('the analysis sample draws the same trend under its tiles', async () => {
    const page = await pageWithTrend(env, '#/sample/analyse');
    await page.locator('.shortcut-tiles__tile').filter({ hasText: '付款' }).waitFor();
    const tooltip = await trendTooltipAt(page, page.locator('.analyse .sales-trend__chart'), seeded.today);
    assert.ok(tooltip.replace(/\s/g, '').includes(`销售笔数${seeded.day.count}`), tooltip);
  });
});
