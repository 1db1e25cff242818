import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { signedInPage } from './printing.mjs';
import { chooseWarehouse, entryLine, lineCell, openTraceDialog, seedTracedGoods, warehouseId } from './stock.mjs';
import { administratorCalls, answered, chooseUnit, closed, pickGoods, seedWater, useSeededSuite } from './trading.mjs';

const DAY = 24 * 60 * 60 * 1000;

/** Traced goods with one old batch of 30 瓶 in the default warehouse, and 矿泉水 with a supplier. */
async function seed(env) {
  const call = await administratorCalls(env);
  const { milk, phone } = await seedTracedGoods(call);
  const { water } = await seedWater(call);
  const warehouse = await warehouseId(call);
  const supplier = await call('supplierv2/index/saveSupplier', { supplierId: '', version: 'v2', data: { name: '华润饮料' } });
  const made = Date.now() - 10 * DAY;
  await call('stock/orders/intoOrders', {
    data: {
      stk_type: 9,
      orders_date: made,
      warehouse_id: warehouse,
      orders_goods: [
        {
          goods_id: milk,
          goods_name: '鲜奶',
          goods_unit: '瓶',
          goods_cnt: 30,
          goods_price: 150,
          total_money: 4500,
          trace_type: 2,
          bnlist: [{ bn: 'OLD01', quantity: 30, unit: '瓶', prod_date: made, period_num: 30, expire_date: made + 30 * DAY }],
        },
      ],
    },
  });
  return { call, milk, phone, water, warehouse, supplier };
}

const stockEditor = (type) => `#/stock/orders/create?type=${type}&t=${Date.now()}`;

/** 保存(Ctrl+S), and the detail page it opens on success. */
async function saveStockDocument(page, title) {
  await page.getByRole('button', { name: '保存(Ctrl+S)' }).click();
  await page.getByText('保存成功').waitFor();
  await page.locator('.arco-page-header').getByText(title, { exact: true }).waitFor();
  return page.url().match(/stock\/orders\/detail\/([^?]+)/)[1];
}

async function confirmDialog(dialog) {
  await dialog.getByRole('button', { name: '确认' }).click();
  await closed(dialog);
}

describe('stock documents in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('enters batches and serials, takes the oldest batch and a picked serial out, and voids that stock-out', async () => {
    const page = await signedInPage(env, stockEditor('instock'));
    await page.locator('.arco-card-header').getByText('入库单').waitFor();
    await chooseWarehouse(page);

    await pickGoods(page, '鲜奶');
    const batchesIn = await openTraceDialog(page, 0, '批次入库');
    const newBatch = batchesIn.locator('tbody tr').first();
    await newBatch.getByPlaceholder('填写批次号').fill('NEW01');
    await newBatch.locator('.arco-input-number input').last().fill('4');
    await confirmDialog(batchesIn);
    await entryLine(page, 0).getByText('已录 1').waitFor();

    await pickGoods(page, '手机');
    const serialsIn = await openTraceDialog(page, 1, '序列号入库');
    await serialsIn.locator('.arco-tabs-tab').filter({ hasText: '规则批量生成' }).click();
    await serialsIn.getByPlaceholder('前缀（可不填）').fill('SN');
    await serialsIn.getByPlaceholder('起始序号').fill('98');
    await serialsIn.getByPlaceholder('个数').fill('3');
    await serialsIn.getByRole('button', { name: '生成' }).click();
    await page.getByText('成功添加 3 个序列号').waitFor();
    await confirmDialog(serialsIn);
    await entryLine(page, 1).getByText('已录 3').waitFor();
    await page.getByText('商品数量：7.00').waitFor();
    await saveStockDocument(page, '入库单');

    await page.goto(`${env.cloud.gatewayUrl}/${stockEditor('outstock')}`);
    await page.locator('.arco-card-header').getByText('出库单').waitFor();
    await chooseWarehouse(page);
    await pickGoods(page, '鲜奶');
    await chooseUnit(page, 0, '箱');
    const batchesOut = await openTraceDialog(page, 0, '批次出库');
    // A request of 1 箱 comes from the oldest batch, shown in 箱; the newer 4 瓶 make no whole 箱.
    const rows = batchesOut.locator('tbody tr');
    await rows.nth(1).waitFor();
    assert.match(await rows.nth(0).textContent(), /#OLD01.*2箱6瓶/);
    assert.equal(await rows.nth(0).locator('.arco-input-number input').inputValue(), '1');
    assert.equal(await rows.nth(1).locator('.arco-input-number input').inputValue(), '0');
    await rows.nth(0).locator('.arco-input-number input').fill('2');
    await confirmDialog(batchesOut);

    await pickGoods(page, '手机');
    const serialsOut = await openTraceDialog(page, 1, '序列号出库');
    await serialsOut.getByRole('button', { name: '从在库中挑选' }).click();
    const picker = page.locator('.arco-modal').filter({ hasText: '选择在库序列号' });
    await picker.locator('tbody tr').filter({ hasText: 'SN99' }).locator('.arco-checkbox').click();
    await picker.getByText('已选 1 个').waitFor();
    await confirmDialog(picker);
    await page.getByText('成功添加 1 个序列号').waitFor();
    await confirmDialog(serialsOut);
    await page.getByText('商品数量：3.00').waitFor();
    const outId = await saveStockDocument(page, '出库单');

    const out = await seeded.call('stock/orders/getOrders', { ordersId: outId });
    assert.deepEqual(
      out.orders_goods.map((line) => [
        line.goods_name,
        line.goods_cnt,
        line.bnlist.map((b) => b.bn),
        line.snlist.map((s) => s.sn),
      ]),
      [
        ['鲜奶', 2, ['OLD01'], []],
        ['手机', 1, [], ['SN99']],
      ],
    );

    await page.getByRole('button', { name: '作废' }).click();
    const asked = page.locator('.arco-modal').filter({ hasText: '您确定要删除该单据吗?' });
    await asked.getByRole('button', { name: '确定' }).click();
    await page.getByText('单据已作废').waitFor();

    const [serial] = await seeded
      .call('stock/trace/listSerialNo', { keyword: 'SN99', goodsId: seeded.phone, pageSize: 10 })
      .then((rows) => (Array.isArray(rows) ? rows : rows.data));
    await page.goto(`${env.cloud.gatewayUrl}/#/stock/goods/serial-detail/${serial._id}?t=${Date.now()}`);
    await page.locator('.arco-page-header').getByText('SN99').waitFor();
    await page.getByText('入库(撤销)').waitFor();
    await page.locator('.arco-page-header').getByText('在库中').waitFor();
  });

  it('opens a purchase order with 4 of 10 stocked as a stock-in of at most 6, leaving the order open', async () => {
    const { call, water, warehouse, supplier } = seeded;
    const ordersId = await call('purchase/orders/saveOrders', {
      ordersId: '',
      data: {
        supplier_id: supplier,
        orders_date: Date.now(),
        orders_no: '',
        orders_goods: [
          { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: 10, goods_price: 100, total_money: 1000 },
        ],
        orders_total_money: 1000,
      },
    });
    await call('purchase/orders/approvedOrders', { ordersId });
    const order = await call('purchase/orders/getOrders', { ordersId });
    const [source] = order.orders_goods;
    await call('stock/orders/intoOrders', {
      data: {
        stk_type: 2,
        orders_date: Date.now(),
        warehouse_id: warehouse,
        rel_orders_id: ordersId,
        rel_orders_type: 'purchase',
        orders_goods: [
          {
            goods_id: water,
            goods_name: '矿泉水',
            goods_unit: '瓶',
            goods_cnt: 4,
            goods_price: 100,
            total_money: 400,
            src_line_id: source.line_id,
          },
        ],
      },
    });

    const page = await signedInPage(env, `#/stock/orders/create?ordersId=${ordersId}&ordersType=purchase&t=${Date.now()}`);
    await page.getByText(order.orders_no).waitFor();
    const quantity = (await lineCell(page, 0, '数量')).locator('input');
    const shows = async (value) =>
      page.waitForFunction(([input, text]) => input.value === text, [await quantity.elementHandle(), value]);
    await shows('6');
    assert.equal(
      await page.locator('.arco-form-item').filter({ hasText: '业务类型' }).locator('.arco-select-view-disabled').count(),
      1,
    );
    await quantity.fill('7');
    await quantity.blur();
    await page.getByText('不能超过最大值6').waitFor();
    await shows('6');
    await chooseWarehouse(page);
    await quantity.fill('5');
    await quantity.blur();
    await shows('5');
    const stockInId = await saveStockDocument(page, '入库单');

    const after = await call('purchase/orders/getOrders', { ordersId });
    assert.deepEqual([after.state, after.orders_goods[0].stock_cnt], [1, 9]);

    // The list's 入库单 tab names the supplier, and approves from its menu.
    const { orders_no: stockInNo } = await call('stock/orders/getOrders', { ordersId: stockInId });
    await page.goto(`${env.cloud.gatewayUrl}/#/stock/orders/index?t=${Date.now()}`);
    const listed = answered(page, 'stock/orders/listOrders');
    await page.locator('.stock-orders .arco-tabs-tab').filter({ hasText: '入库单' }).click();
    await listed;
    const row = page.locator('.gi-table tbody tr').filter({ hasText: stockInNo });
    for (const text of ['采购入库', '华润饮料', '默认仓库', '待审核']) await row.getByText(text).waitFor();
    await row.getByText('更多').click();
    await page.locator('.arco-dropdown-option').filter({ hasText: '审核通过' }).click();
    await page.getByText('已审核通过').waitFor();
    await row.getByText('已审核').waitFor();
  });

  it("shows a traced line's quantity beside its tag at 1280×800, and a click on it opens the batch dialog", async () => {
    const page = await signedInPage(env, stockEditor('instock'));
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.locator('.arco-card-header').getByText('入库单').waitFor();
    await chooseWarehouse(page);
    await pickGoods(page, '鲜奶');
    const cell = await lineCell(page, 0, '数量');
    await cell.getByText('BN').waitFor();
    const quantity = cell.locator('input');
    const { width } = await quantity.boundingBox();
    assert.ok(width >= 40, `the quantity input is ${width} px wide`);
    await quantity.click();
    await page.locator('.arco-modal').filter({ hasText: '批次入库' }).waitFor();
  });

  it('names the warehouse a batch ledger is opened with, before its picker is opened', async () => {
    const { warehouse } = seeded;
    const page = await signedInPage(env, `#/stock/goods/batch-list?warehouseId=${warehouse}&t=${Date.now()}`);
    await page.locator('.stock-batch-list .arco-select-view').getByText('默认仓库').waitFor();
    assert.equal(await page.getByText(warehouse).count(), 0);
  });
});
