import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import {
  administratorCalls,
  chooseUnit,
  closed,
  confirmDialog,
  detailIdOf,
  entryPickers,
  exportChecked,
  giveOtherReason,
  listInState,
  pickGoods,
  refusedStockAll,
  saveEntry,
  seedWater,
  stateShows,
  stockAll,
  undoStock,
  useSeededSuite,
  voidAndUnlist,
  voidDocument,
} from './trading.mjs';

const DAY = 24 * 60 * 60 * 1000;

/** A customer of grade 2 (9折), a goods sold by 瓶 and by 箱 of 12, and a second goods. */
async function seed(env) {
  const call = await administratorCalls(env);
  const store = await call('store/index/saveStore', { storeId: '', data: { name: '华联超市', sale_grade: 2 } });
  const { water, stockOf } = await seedWater(call);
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
  return { call, store, water, stockOf };
}

// The stock of a goods as the entry's goods picker shows it, and its party picker.
const { pickerStock, chooseParty: chooseCustomer } = entryPickers('#/sales/orders/ordersCreate', '请选择客户');

describe('sales orders in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('enters an order of three lines, stocks it out, and voids it once its stock is back', async () => {
    const page = await signedInPage(env, '#/sales/orders/ordersCreate');
    assert.equal(await pickerStock(env, '矿泉水'), '100瓶');
    await chooseCustomer(page, '华联超市');
    await page.getByText('该客户享受会员折扣：9折').waitFor();

    await pickGoods(page, '矿泉水');
    await pickGoods(page, '方便面');
    await pickGoods(page, '矿泉水');
    await chooseUnit(page, 2, '箱');
    const total = page.locator('.pv-orders-goods-table__totals');
    // 2.00 (瓶) + 3.50 (袋) + 24.00 (箱): the totals have caught up with the repriced unit.
    await total.getByText('商品总额：29.50').waitFor();

    const discount = page.locator('.orders-fees-card input').nth(1);
    await discount.fill('9999');
    await discount.blur();
    const goodsTotal = (await total.textContent()).match(/商品总额：([\d.]+)/)[1];
    await page.locator('.orders-fees-card__line').getByText(`整单优惠：${goodsTotal}`).waitFor();
    await page
      .locator('.orders-fees-card__line')
      .getByText(/总计金额：\s*0(\.0+)?$/)
      .waitFor();

    await saveEntry(page);
    await page.waitForURL(/ordersDetail\//);
    await stateShows(page, '待审核');
    const ordersId = detailIdOf(page, 'ordersDetail');
    const saved = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.deepEqual(
      saved.orders_goods.map((line) => [line.goods_name, line.goods_unit]),
      [
        ['矿泉水', '瓶'],
        ['方便面', '袋'],
        ['矿泉水', '箱'],
      ],
    );
    assert.equal(saved.orders_discount_money, saved.goods_total_money);

    await page.getByRole('button', { name: '审核通过' }).click();
    await stateShows(page, '待出库');

    await closed(await stockAll(page, '出库'));
    await stateShows(page, '待发货');
    await page.locator('.arco-tabs-tab').filter({ hasText: '出库记录' }).click();
    const stockRow = page.locator('.arco-table-tr').filter({ hasText: '销售出库' });
    await stockRow.filter({ hasText: '默认仓库' }).waitFor();
    assert.equal(await pickerStock(env, '矿泉水'), '87瓶');

    await voidDocument(page);
    await page.getByText('请先撤销出入库').waitFor();
    await stateShows(page, '待发货');

    await stockRow.getByText('作废').click();
    await confirmDialog(page, '确认作废该单据');
    await stateShows(page, '待出库');
    await stockRow.waitFor({ state: 'detached' });
    assert.equal(await pickerStock(env, '矿泉水'), '100瓶');

    await closed(await stockAll(page, '出库'));
    await stateShows(page, '待发货');
    assert.equal(await pickerStock(env, '矿泉水'), '87瓶');
    await undoStock(page, '出库');
    await stateShows(page, '待出库');
    assert.equal(await pickerStock(env, '矿泉水'), '100瓶');

    await voidAndUnlist(env, page, '#/sales/orders/ordersList', 'sales/orders/listOrders', saved.orders_no);
  });

  it('refuses a stock-out above stock while negative stock is forbidden, and books it once allowed', async () => {
    const setNegativeRefused = (on) =>
      seeded.call('system/setting/saveSettingData', { name: 'stock', data: { disableZeroStockOut: on } });
    const stock = Number(await seeded.stockOf());
    const count = stock + 20;
    const line = { goods_id: seeded.water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: count, goods_price: 200 };
    const ordersId = await seeded.call('sales/orders/saveOrders', {
      ordersId: '',
      data: {
        store_id: seeded.store,
        orders_date: Date.now(),
        orders_no: '',
        orders_goods: [{ ...line, total_money: count * 200 }],
        orders_total_money: count * 200,
      },
    });
    await seeded.call('sales/orders/approvedOrders', { ordersId });

    await setNegativeRefused(true);
    const page = await signedInPage(env, `#/sales/orders/ordersDetail/${ordersId}`);
    await stateShows(page, '待出库');
    await refusedStockAll(page, '出库', undefined, /库存不足：.*矿泉水/);
    await stateShows(page, '待出库');
    assert.equal((await seeded.call('sales/orders/getOrders', { ordersId })).state, 1);
    assert.equal(Number(await seeded.stockOf()), stock);

    await setNegativeRefused(false);
    await closed(await stockAll(page, '出库'));
    await stateShows(page, '待发货');
    assert.equal(await pickerStock(env, '矿泉水'), '-20瓶');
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
    await page.locator('.trade-entry').getByText('华联超市').first().waitFor();
    await saveEntry(page);
    // The detail that follows the save shows the draft's own number.
    await page.locator('.trade-detail').getByText(before.orders_no).first().waitFor();
    assert.match(page.url(), new RegExp(`ordersDetail/${ordersId}`));

    const after = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(after.orders_no, before.orders_no);
    assert.equal(Math.floor(after.orders_date / 1000), Math.floor(date / 1000));
  });

  it('enters a return of one 箱 for another reason, stocks it in and shows the reason', async () => {
    const stock = Number(await seeded.stockOf());
    const page = await signedInPage(env, '#/sales/orders/refundCreate');
    await chooseCustomer(page, '华联超市');
    await pickGoods(page, '矿泉水');
    await chooseUnit(page, 0, '箱');
    await giveOtherReason(page, '包装破损');

    await saveEntry(page);
    await page.waitForURL(/refundDetail\//);
    await page.getByText('退货原因：其他').waitFor();
    await page.getByText('退货说明：包装破损').waitFor();
    const ordersId = detailIdOf(page, 'refundDetail');
    const saved = await seeded.call('sales/refund/getOrders', { ordersId });
    assert.deepEqual(
      saved.orders_goods.map((line) => [line.goods_unit, line.goods_cnt]),
      [['箱', 1]],
    );
    assert.equal(saved.orders_remark, saved.remark);

    await page.getByRole('button', { name: '审核通过' }).click();
    await stateShows(page, '待入库');
    await closed(await stockAll(page, '入库'));
    await stateShows(page, '待完成');
    await page.getByText('退货原因：其他').waitFor();
    assert.equal(Number(await seeded.stockOf()), stock + 12);
  });

  it('approves from the list, fills the delivery by recognition, and completes an order', async () => {
    const line = {
      goods_id: seeded.water,
      goods_name: '矿泉水',
      goods_unit: '瓶',
      goods_cnt: 1,
      goods_price: 200,
      total_money: 200,
    };
    const draft = (remark) =>
      seeded.call('sales/orders/saveOrders', {
        ordersId: '',
        data: { store_id: seeded.store, orders_date: Date.now(), orders_no: '', orders_goods: [line], remark },
      });
    const ordersId = await draft('待审核单');
    const approvedId = await draft('已审核单');
    await seeded.call('sales/orders/approvedOrders', { ordersId: approvedId });
    const numbers = await Promise.all(
      [ordersId, approvedId].map(async (id) => (await seeded.call('sales/orders/getOrders', { ordersId: id })).orders_no),
    );

    const page = await signedInPage(env, '#/sales/orders/ordersList');
    await listInState(page, 'sales/orders/listOrders', '待审核');
    const row = page.locator('.arco-table-tr').filter({ hasText: numbers[0] });
    await row.waitFor();
    assert.equal(await page.getByText(numbers[1]).count(), 0);

    await row.getByText('更多').click();
    await page.locator('.arco-dropdown-option').filter({ hasText: '审核通过' }).click();
    await page.getByText('已审核通过').waitFor();
    await row.waitFor({ state: 'detached' });

    await page.goto(`${env.cloud.gatewayUrl}/#/sales/orders/ordersDetail/${ordersId}`);
    await stateShows(page, '待出库');
    const delivery = page.locator('.arco-card').filter({ hasText: '发货信息' });
    await delivery.getByText('修改').click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '编辑发货信息' });
    // The order has no delivery mode yet, so the contact fields show once one is chosen.
    await dialog.locator('.arco-radio').filter({ hasText: '商家配送' }).click();
    const parser = dialog.getByPlaceholder('复制姓名电话地址等信息粘贴在这里，进行自动识别');
    await parser.fill('张三 13800138000 广东省深圳市南山区科技园科苑路15号');
    await parser.press('Enter');
    await dialog.getByPlaceholder('填写联系人').and(page.locator('[value="张三"]')).waitFor();
    await dialog.getByRole('button', { name: '确定' }).click();
    await closed(dialog);
    await delivery.getByText('张三').waitFor();
    await delivery.getByText('13800138000').waitFor();

    const remarks = page.locator('.arco-card').filter({ hasText: '订单备注' });
    await remarks.getByText('修改').click();
    const popover = page.locator('.arco-popover-popup-content').filter({ hasText: '修改备注' });
    await popover.locator('textarea').fill('请走侧门');
    await popover.getByRole('button', { name: '确定' }).click();
    await remarks.getByText('请走侧门').waitFor();

    await closed(await stockAll(page, '出库'));
    await stateShows(page, '待发货');
    await page.getByRole('button', { name: '发货' }).click();
    await confirmDialog(page, '确定标记为发货完成吗?');
    await stateShows(page, '待完成');
    await page.getByRole('button', { name: '标记完成' }).click();
    await stateShows(page, '已完成');
    await page.locator('.trade-detail').getByText('修改', { exact: true }).first().waitFor({ state: 'detached' });
    const stored = await seeded.call('sales/orders/getOrders', { ordersId });
    assert.equal(stored.state, 9);
    assert.equal(stored.store.contact, '张三');
    assert.equal(stored.remark, '请走侧门');

    // The list keeps its 待审核 filter from before, so it is reset and searched again.
    await page.goto(`${env.cloud.gatewayUrl}/#/sales/orders/ordersList`);
    await page.getByRole('button', { name: '重置' }).first().click();
    await page.getByRole('button', { name: '查询' }).first().click();
    const done = page.locator('.arco-table-tr').filter({ hasText: numbers[0] });
    const cells = await exportChecked(page, done, '导出数据', '需要导出订单商品明细');
    assert.deepEqual(
      cells.map((row) => [row['单据编号'], row['客户'], row['商品名称'], row['数量']]),
      [[numbers[0], '华联超市', '矿泉水', 1]],
    );
  });
});
