import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import {
  administratorCalls,
  chooseUnit,
  closed,
  detailIdOf,
  entryPickers,
  exportChecked,
  giveOtherReason,
  listInState,
  pickGoods,
  refusedStockAll,
  saveEntry as save,
  searched,
  seedWater,
  stateShows,
  stockAll,
  undoStock,
  useSeededSuite,
  voidAndUnlist,
} from './trading.mjs';

const DAY = 24 * 60 * 60 * 1000;
const LOCKED = '封存仓库';

/**
 * Two suppliers, 矿泉水 bought by 瓶 (1.00) and by 箱 of 12 (12.00) with
 * 100 瓶 in the default warehouse, a second warehouse and a locked one.
 */
async function seed(env) {
  const call = await administratorCalls(env);
  const supplier = await call('supplierv2/index/saveSupplier', { supplierId: '', version: 'v2', data: { name: '华润饮料' } });
  const brewery = await call('supplierv2/index/saveSupplier', { supplierId: '', version: 'v2', data: { name: '青岛啤酒' } });
  const { water, stockOf } = await seedWater(call);
  await call('stock/warehouse/save', { id: '', data: { name: '二号仓库', state: 1 } });
  const locked = await call('stock/warehouse/save', { id: '', data: { name: LOCKED, state: 1 } });
  await call('stock/warehouse/updateLock', { id: locked, locked: true });

  /** A purchase order of 2 瓶 saved through the cloud, as `change` alters it. */
  const saveOrder = (change = {}) =>
    call('purchase/orders/saveOrders', {
      ordersId: '',
      data: {
        supplier_id: supplier,
        orders_date: Date.now(),
        orders_no: '',
        orders_goods: [
          { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: 2, goods_price: 100, total_money: 200 },
        ],
        orders_total_money: 200,
        ...change,
      },
    });
  return { call, supplier, brewery, saveOrder, stockOf };
}

// The stock of a goods as the entry's goods picker shows it, and its party picker.
const { pickerStock, chooseParty: chooseSupplier } = entryPickers('#/purchase/orders/ordersCreate', '请选择供应商');

describe('purchase documents in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('parks, restores and saves an order, stocks it into the second warehouse, undoes and voids it', async () => {
    const page = await signedInPage(env, '#/purchase/orders/ordersCreate');
    await chooseSupplier(page, '华润饮料');
    await pickGoods(page, '矿泉水');
    await chooseUnit(page, 0, '箱');
    const total = page.locator('.pv-orders-goods-table__totals');
    // The 箱 line is priced at the 箱 purchase price.
    await total.getByText('商品总额：12.00').waitFor();
    const fees = page.locator('.orders-fees-card input');
    await fees.nth(0).fill('2');
    await fees.nth(0).blur();
    await fees.nth(1).fill('9999');
    await fees.nth(1).blur();
    await page.locator('.orders-fees-card__line').getByText('整单优惠：12.00').waitFor();
    await page
      .locator('.orders-fees-card__line')
      .getByText(/总计金额：\s*2(\.0+)?$/)
      .waitFor();

    await page.getByRole('button', { name: '挂单', exact: true }).click();
    const parked = page.locator('.arco-modal').filter({ hasText: '挂单成功，是否要创建新订单' });
    await parked.getByRole('button', { name: '立即创建' }).click();
    await closed(parked);
    await total.getByText('商品总额：0').waitFor();
    await page.locator('.arco-btn-group .arco-btn').nth(1).click();
    await page.locator('.arco-dropdown-option').filter({ hasText: '华润饮料' }).first().click();
    await total.getByText('商品总额：12.00').waitFor();

    await save(page);
    await page.waitForURL(/ordersDetail\//);
    await stateShows(page, '待审核');
    const ordersId = detailIdOf(page, 'ordersDetail');
    const saved = await seeded.call('purchase/orders/getOrders', { ordersId });
    assert.deepEqual(
      saved.orders_goods.map((line) => [line.goods_unit, line.goods_price]),
      [['箱', 1200]],
    );
    assert.deepEqual(
      [saved.supplier_id, saved.orders_extend_fee, saved.orders_discount_money, saved.orders_total_money],
      [seeded.supplier, 200, 1200, 200],
    );

    await page.getByRole('button', { name: '审核通过' }).click();
    await stateShows(page, '待入库');
    await closed(await stockAll(page, '入库', '二号仓库'));
    await stateShows(page, '待完成');
    await page.locator('.arco-tabs-tab').filter({ hasText: '入库记录' }).click();
    await page.locator('.arco-table-tr').filter({ hasText: '采购入库' }).filter({ hasText: '二号仓库' }).waitFor();
    assert.equal(await pickerStock(env, '矿泉水'), '112瓶');

    await undoStock(page, '入库');
    await stateShows(page, '待入库');
    assert.equal((await seeded.call('purchase/orders/getOrders', { ordersId })).state, 1);
    assert.equal(await pickerStock(env, '矿泉水'), '100瓶');

    await voidAndUnlist(env, page, '#/purchase/orders/ordersList', 'purchase/orders/listOrders', saved.orders_no);
  });

  it('copies an order as a new one dated today, and edits one keeping its number and date', async () => {
    const date = Date.now() - 3 * DAY;
    const sourceId = await seeded.saveOrder({ orders_date: date });
    const source = await seeded.call('purchase/orders/getOrders', { ordersId: sourceId });

    const page = await signedInPage(env, `#/purchase/orders/ordersDetail/${sourceId}`);
    await stateShows(page, '待审核');
    await page.getByRole('button', { name: '复制' }).click();
    await page.getByText('复制开单').waitFor();
    await page.locator('.trade-entry').getByText('华润饮料').first().waitFor();
    const copying = Date.now();
    await save(page);
    await page.waitForURL((url) => /ordersDetail\//.test(url.hash) && !url.hash.includes(sourceId));
    const copy = await seeded.call('purchase/orders/getOrders', { ordersId: detailIdOf(page, 'ordersDetail') });
    assert.notEqual(copy.orders_no, source.orders_no);
    assert.ok(Math.abs(copy.orders_date - copying) < DAY / 24, 'the copy is dated as it was opened');
    assert.deepEqual(await seeded.call('purchase/orders/getOrders', { ordersId: sourceId }), source);

    await page.goto(`${env.cloud.gatewayUrl}/#/purchase/orders/ordersDetail/${sourceId}`);
    await page.getByRole('button', { name: '编辑' }).click();
    await page.getByText('编辑订单').waitFor();
    await page.locator('.trade-entry').getByText('华润饮料').first().waitFor();
    await save(page);
    await page.waitForURL(new RegExp(`ordersDetail/${sourceId}`));
    const edited = await seeded.call('purchase/orders/getOrders', { ordersId: sourceId });
    assert.equal(edited.orders_no, source.orders_no);
    assert.equal(Math.floor(edited.orders_date / 1000), Math.floor(date / 1000));
  });

  it('enters a return for another reason, keeps its text through an edit, and stocks one 箱 out', async () => {
    const stock = await seeded.stockOf();
    const page = await signedInPage(env, '#/purchase/orders/refundCreate');
    await pickGoods(page, '矿泉水');
    await chooseUnit(page, 0, '箱');
    await giveOtherReason(page, '瓶身漏液');

    await save(page);
    await page.locator('.arco-form-item-message').getByText('请选择供应商').waitFor();
    assert.match(page.url(), /refundCreate/);
    await chooseSupplier(page, '华润饮料');
    await save(page);
    await page.waitForURL(/refundDetail\//);
    await stateShows(page, '待审核');
    const ordersId = detailIdOf(page, 'refundDetail');

    await page.getByRole('button', { name: '编辑' }).click();
    await page.getByText('编辑订单').waitFor();
    // The stored reason text is loaded into the edit.
    await page.waitForFunction(() => [...document.querySelectorAll('textarea')].some((area) => area.value === '瓶身漏液'));
    await save(page);
    await page.waitForURL(new RegExp(`refundDetail/${ordersId}`));
    const saved = await seeded.call('purchase/refund/getOrders', { ordersId });
    assert.deepEqual([saved.reason_type, saved.reason_content], [99, '瓶身漏液']);

    await page.getByRole('button', { name: '审核通过' }).click();
    await stateShows(page, '待出库');
    await closed(await stockAll(page, '出库'));
    await stateShows(page, '待完成');
    assert.equal(await seeded.stockOf(), stock - 12);
  });

  it("filters the list by state and by the supplier's initials, exports the checked order, and refuses a locked warehouse", async () => {
    const draftId = await seeded.saveOrder({ remark: '列表草稿' });
    const approvedId = await seeded.saveOrder({ supplier_id: seeded.brewery, remark: '列表已审' });
    await seeded.call('purchase/orders/approvedOrders', { ordersId: approvedId });
    const [draftNo, approvedNo] = await Promise.all(
      [draftId, approvedId].map(async (id) => (await seeded.call('purchase/orders/getOrders', { ordersId: id })).orders_no),
    );

    const page = await signedInPage(env, '#/purchase/orders/ordersList');
    await listInState(page, 'purchase/orders/listOrders', '待审核');
    await page.locator('.arco-table-tr').filter({ hasText: draftNo }).waitFor();
    assert.equal(await page.getByText(approvedNo).count(), 0);

    await page.getByRole('button', { name: '重置' }).first().click();
    const keytype = page.locator('.filter-orders .arco-select').nth(1);
    await keytype.click();
    await page
      .locator('.arco-select-option')
      .filter({ hasText: /^\s*供应商\s*$/ })
      .click();
    await page.getByPlaceholder('输入供应商或拼音首字母查询').fill('qdpj');
    await searched(page, 'purchase/orders/listOrders');
    const approvedRow = page.locator('.arco-table-tr').filter({ hasText: approvedNo });
    await approvedRow.waitFor();
    assert.equal(await page.getByText(draftNo).count(), 0);

    const cells = await exportChecked(page, approvedRow, '即将导出订单数据，请确认是否继续？', '需要导出商品明细');
    assert.deepEqual(
      cells.map((row) => [row['单据编号'], row['商品名称'], row['数量']]),
      [[approvedNo, '矿泉水', 2]],
    );

    await page.goto(`${env.cloud.gatewayUrl}/#/purchase/orders/ordersDetail/${approvedId}`);
    await stateShows(page, '待入库');
    await refusedStockAll(page, '入库', LOCKED, `仓库【${LOCKED}】已锁定，暂不能出入库`);
    await stateShows(page, '待入库');
    assert.equal((await seeded.call('purchase/orders/getOrders', { ordersId: approvedId })).state, 1);
  });
});
