import assert from 'node:assert/strict';
import { before, describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';

const DAY = 24 * 60 * 60 * 1000;

/** A customer of grade 2 (9折), a goods sold by 瓶 and by 箱 of 12, and a second goods. */
async function seed(env) {
  const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
  await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  const call = async (path, data) => {
    const answer = await client.action(path, data);
    assert.equal(answer.code, 0, `${path}: ${answer.message}`);
    return answer.data;
  };
  const store = await call('store/index/saveStore', { storeId: '', data: { name: '华联超市', sale_grade: 2 } });
  const water = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: {
      name: '矿泉水',
      unit: '瓶',
      unit_list: [
        { unit: '瓶', scale: 1 },
        { unit: '箱', scale: 12 },
      ],
      sku_datas: [
        { unit: '瓶', name: '', skus: [], price: 200, bid_price: 100 },
        { unit: '箱', name: '', skus: [], price: 2400, bid_price: 1200 },
      ],
    },
  });
  await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: {
      name: '方便面',
      unit: '袋',
      unit_list: [{ unit: '袋', scale: 1 }],
      sku_datas: [{ unit: '袋', name: '', skus: [], price: 350 }],
    },
  });
  return { call, store, water };
}

async function chooseCustomer(page, name) {
  await page.getByPlaceholder('请选择客户').first().click();
  await page.locator('.arco-select-option').filter({ hasText: name }).first().click();
}

/** Picks goods on the table's last (blank) line through its search popover; a new blank line follows. */
async function pickGoods(page, name) {
  const rows = '.pv-orders-goods-table tbody tr';
  const before = await page.locator(rows).count();
  const search = page.locator(rows).last().getByPlaceholder('输入关键字搜索');
  await search.click();
  await search.fill(name);
  await page.locator('.pv-good-select-popover tbody tr').filter({ hasText: name }).first().click();
  await page.waitForFunction(([selector, count]) => document.querySelectorAll(selector).length > count, [rows, before]);
}

describe('sales orders in Chromium', () => {
  const env = useCloudAndBrowser();
  const seeded = {};
  before(async () => Object.assign(seeded, await seed(env)));

  it('enters an order with a member discount tag and a capped discount, approves it and voids it', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersCreate');
    await chooseCustomer(page, '华联超市');
    await page.getByText('该客户享受会员折扣：9折').waitFor();

    await pickGoods(page, '矿泉水');
    await pickGoods(page, '方便面');
    const total = page.locator('.pv-orders-goods-table__totals');
    await total.getByText(/商品总额：[1-9]/).waitFor();

    const discount = page.locator('.orders-fees-card input').nth(1);
    await discount.fill('9999');
    await discount.blur();
    const goodsTotal = (await total.textContent()).match(/商品总额：([\d.]+)/)[1];
    await page.locator('.orders-fees-card__line').getByText(`整单优惠：${goodsTotal}`).waitFor();
    await page
      .locator('.orders-fees-card__line')
      .getByText(/总计金额：\s*0(\.0+)?$/)
      .waitFor();

    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(/ordersDetail\//);
    await page.locator('.gi-cell-status').getByText('待审核').waitFor();
    const ordersId = page.url().match(/ordersDetail\/([^?]+)/)[1];

    await page.getByRole('button', { name: '审核通过' }).click();
    await page.locator('.gi-cell-status').getByText('待出库').waitFor();
    const approved = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(approved.state, 1);
    assert.equal(approved.orders_discount_money, approved.goods_total_money);

    await page.getByRole('button', { name: '作废' }).click();
    await page.getByRole('button', { name: '确定' }).click();
    await page.getByText('订单已删除').waitFor();

    await page.goto(`${env.cloud.gatewayUrl}/#/sales/orders/ordersList`);
    await page.getByRole('button', { name: '查询' }).first().click();
    await page.locator('.gi-table').waitFor();
    await page.getByText(approved.orders_no).waitFor({ state: 'detached' });
  });

  it('keeps the number and date of a draft it edits', async () => {
    const date = Date.now() - 3 * DAY;
    const line = {
      goods_id: seeded.water,
      goods_name: '矿泉水',
      goods_unit: '瓶',
      goods_cnt: 2,
      goods_price: 200,
      total_money: 400,
    };
    const ordersId = await seeded.call('sales/orders/saveOrders', {
      ordersId: '',
      data: { store_id: seeded.store, orders_date: date, orders_no: '', orders_goods: [line], orders_total_money: 400 },
    });
    const before = await seeded.call('sales/orders/getOrders', { ordersId });

    const page = await signedInPage(env, `#/sales/orders/ordersCreate?type=edit&id=${ordersId}`);
    await page.getByText('编辑订单').waitFor();
    await page.locator('.orders-create').getByText('华联超市').first().waitFor();
    await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.waitForURL(new RegExp(`ordersDetail/${ordersId}`));

    const after = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(after.orders_no, before.orders_no);
    assert.equal(Math.floor(after.orders_date / 1000), Math.floor(date / 1000));
  });
});
