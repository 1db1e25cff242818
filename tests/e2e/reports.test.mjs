import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { addMember } from './members.mjs';
import { recordTraffic, signedInPage } from './printing.mjs';
import { seedWater, useSeededSuite } from './trading.mjs';

const CLERK = { username: 'baobiao01', password: 'pass123' };
const COST_FIELDS = ['total_cost_amount', 'total_profit_amount', 'total_profit_rate'];

/** An approved document of `area` ("sales/orders", "sales/refund") of `bottles` of water at 2.00, sold by `salesman` when given. */
async function approvedDocument(call, area, { store, water, bottles, salesman = '' }) {
  const cents = bottles * 200;
  const ordersId = await call(`${area}/saveOrders`, {
    ordersId: '',
    data: {
      store_id: store,
      create_mid: salesman,
      orders_date: Date.now(),
      orders_no: '',
      orders_goods: [
        { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: bottles, goods_price: 200, total_money: cents },
      ],
      orders_total_money: cents,
    },
  });
  await call(`${area}/approvedOrders`, { ordersId });
  return (await call(`${area}/getOrders`, { ordersId })).orders_no;
}

/**
 * Two customers of the administrator: 报表甲 with two orders (10 and 5
 * bottles) and a return of 2, 报表乙 with one order of 4; and a clerk who
 * holds only the customer report and sold 3 bottles to 报表乙.
 */
async function seed(env) {
  const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  const call = async (path, data) => {
    const answer = await client.action(path, data);
    assert.equal(answer.code, 0, `${path}: ${answer.message}`);
    return answer.data;
  };
  const { water } = await seedWater(call);
  const customer = (name) => call('store/index/saveStore', { storeId: '', data: { name } });
  const [first, second] = [await customer('报表甲'), await customer('报表乙')];
  await addMember(client, CLERK, ['sales-report', 'sales-store-report']);
  const members = await call('organization/member/list', { pageNo: 1, pageSize: 20, keyword: '受限成员' });
  const clerk = (members.data ?? members)[0]._id;
  // A new member holds the price codes by default; this clerk holds none.
  const { name, telephone, state, role_ids } = await call('organization/member/detail', { id: clerk });
  await call('organization/member/save', { id: clerk, data: { name, telephone, state, role_ids, permissions: [] } });

  const firstOrders = [
    await approvedDocument(call, 'sales/orders', { store: first, water, bottles: 10 }),
    await approvedDocument(call, 'sales/orders', { store: first, water, bottles: 5 }),
  ];
  await approvedDocument(call, 'sales/refund', { store: first, water, bottles: 2 });
  const secondOrder = await approvedDocument(call, 'sales/orders', { store: second, water, bottles: 4 });
  await approvedDocument(call, 'sales/orders', { store: second, water, bottles: 3, salesman: clerk });
  return { firstOrders, secondOrder };
}

const rankedRows = (page) => page.locator('.ranked-table tbody .arco-table-tr');
const cardOf = (page, title) => page.locator('.summary-cards .arco-card').filter({ hasText: title });
/** Waits until the card of `title` shows `figure` (it counts up first; the statistic sets its decimals apart). */
const cardShows = (page, title, figure) =>
  cardOf(page, title)
    .filter({ hasText: new RegExp(figure.replace('.', '\\s*\\.')) })
    .waitFor();
/** The cells of a ranked row, as shown. */
const cellsOf = async (row) => (await row.locator('.arco-table-td').allInnerTexts()).map((text) => text.trim());

describe('sales reports in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('leads the administrator from the top customer to its goods figures and on to the orders they count', async () => {
    const page = await signedInPage(env, '#/sales/report/index');
    const top = rankedRows(page).first();
    await top.filter({ hasText: '报表甲' }).waitFor();
    // 15 bottles sold and 2 returned: 26.00 net, the larger share.
    assert.deepEqual((await cellsOf(top)).slice(1, 4), ['报表甲', 'x13', '26.00']);

    await top.getByText('报表甲').click();
    await page.waitForURL(/#\/sales\/report\/storeReport\//);
    await page.locator('.arco-page-header').getByText('客户:报表甲').waitFor();
    await cardShows(page, '销售总额', '30.00');
    await cardShows(page, '退货总额', '4.00');
    await cardShows(page, '销售净额', '26.00');

    await page.locator('.target-report .arco-tabs-tab-active').filter({ hasText: '按商品统计' }).waitFor();
    const goods = rankedRows(page).filter({ hasText: '矿泉水' });
    await goods.getByText('详情').click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '销售占比' });
    await dialog.locator('.arco-card').filter({ hasText: '销售金额' }).getByText('30.00').waitFor();
    await dialog.locator('.arco-card').filter({ hasText: '销售金额' }).getByText('详细').click();

    await page.waitForURL(/#\/sales\/orders\/ordersList\?/);
    const query = new URLSearchParams(page.url().split('?')[1]);
    assert.ok(query.get('storeId') && query.get('goodsId') && query.get('startDay') && query.get('endDay'), page.url());
    const listed = page.locator('.trade-list .arco-table-body .arco-table-tr');
    for (const ordersNo of seeded.firstOrders) await listed.filter({ hasText: ordersNo }).waitFor();
    assert.equal(await listed.filter({ hasText: seeded.secondOrder }).count(), 0);
    assert.equal(await listed.count(), seeded.firstOrders.length);
  });

  it('shows a clerk the figures of their own documents by customer, cost hidden and never received', async () => {
    const page = await signedInPage(env, '#/home', CLERK);
    const traffic = recordTraffic(page);
    await page.goto(`${env.cloud.gatewayUrl}/#/sales/report/index`);
    const row = rankedRows(page).filter({ hasText: '报表乙' });
    await row.waitFor();
    assert.deepEqual(await page.locator('.sales-report .arco-tabs-tab').allInnerTexts(), ['按客户']);
    assert.equal(await rankedRows(page).count(), 1);
    assert.deepEqual((await cellsOf(row)).slice(1), ['报表乙', 'x3', '6.00', '100.00%', '-', '-', '-', '详情']);

    await row.getByText('报表乙').click();
    await page.waitForURL(/#\/sales\/report\/storeReport\//);
    await cardShows(page, '销售总额', '6.00');
    await cardShows(page, '销售毛利', '成本金额 -');
    assert.equal(await cardOf(page, '销售毛利').locator('.arco-statistic').count(), 0);
    const goods = rankedRows(page).filter({ hasText: '矿泉水' });
    await goods.waitFor();
    assert.deepEqual((await cellsOf(goods)).slice(5, 8), ['-', '-', '-']);

    const reports = traffic.received.filter((text) => text.includes('total_amount'));
    assert.ok(reports.length >= 3, `${reports.length} report answers`);
    for (const field of COST_FIELDS) assert.ok(!reports.some((text) => text.includes(field)), field);
  });
});
