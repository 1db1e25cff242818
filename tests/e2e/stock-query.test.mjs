import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { bottleAndBoxGoods } from '../support/goods-records.mjs';
import { signedInPage } from './printing.mjs';
import { warehouseId } from './stock.mjs';
import { administratorCalls, answered, closed, seedWater, stateShows, useSeededSuite } from './trading.mjs';

/** 矿泉水 with 100 瓶 in the default warehouse, an empty 二号仓, and 苏打水 without any stock record. */
async function seed(env) {
  const call = await administratorCalls(env);
  const { water } = await seedWater(call);
  const main = await warehouseId(call);
  const second = await call('stock/warehouse/save', { id: '', data: { name: '二号仓', code: '', state: 1, remark: '' } });
  const soda = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: bottleAndBoxGoods('苏打水', { price: 300, bid_price: 150 }, { price: 3600, bid_price: 1800 }),
  });
  const shirts = await seedShirts(call);
  return { call, water, soda, main, second, ...shirts };
}

/** 衬衫 in 红 and 黄 by 件, in a 三号仓 of its own: 8 红 at 20.00 and 4 黄 at 23.00, so its cost is 21.00. */
async function seedShirts(call) {
  const colours = ['红', '黄'];
  const shirt = await call('goods/index/saveGoods', {
    goodsId: '',
    version: 'v2',
    data: {
      name: '衬衫',
      unit: '件',
      unit_list: [{ unit: '件', scale: 1 }],
      spec_list: [{ name: '颜色', values: colours }],
      sku_diff_price: true,
      sku_datas: colours.map((colour) => ({ unit: '件', name: colour, skus: [colour], price: 5000, bid_price: 2000 })),
    },
  });
  const third = await call('stock/warehouse/save', { id: '', data: { name: '三号仓', code: '', state: 1, remark: '' } });
  const { sku_datas: entries } = await call('goods/index/getGoods', { goodsId: shirt });
  const line = (colour, count, price) => ({
    goods_id: shirt,
    goods_sku_id: entries.find((entry) => entry.name === colour)._id,
    goods_unit: '件',
    goods_cnt: count,
    goods_price: price,
  });
  await call('stock/orders/intoOrders', {
    data: { stk_type: 9, warehouse_id: third, orders_goods: [line('红', 8, 2000), line('黄', 4, 2300)] },
  });
  return { shirt, third };
}

/** Adds 红 and 黄 of 衬衫 through "选择商品" and its variant dialog. */
async function pickShirtVariants(page) {
  await page.getByRole('button', { name: '选择商品' }).click();
  const picker = page.locator('.arco-modal').filter({ has: page.locator('.pv-goods-select') });
  await picker.getByPlaceholder('输入名称/编号搜索').fill('衬衫');
  await picker.getByRole('button', { name: '查询' }).click();
  await picker.locator('tbody tr').filter({ hasText: '衬衫' }).getByText('衬衫', { exact: true }).click();
  const variants = page.locator('.arco-modal').filter({ has: page.locator('.pv-goods-sku') });
  await variants.getByRole('button', { name: '加入' }).click();
  await variants.getByRole('button', { name: '黄' }).click();
  await variants.getByRole('button', { name: '加入' }).click();
  await variants.getByRole('button', { name: '确认选择' }).click();
  await closed(variants);
  await picker.getByText('您已选择：1 种商品').waitFor();
  await picker.getByRole('button', { name: '确定提交' }).click();
  await closed(picker);
}

/** The goods' stock in each named warehouse, as the goods picker reads it. */
async function stockByWarehouse(call, goodsId, warehouses) {
  const entries = await Promise.all(
    Object.entries(warehouses).map(async ([name, id]) => {
      const rows = await call('goods/index/listGoods', {
        keyword: '',
        pageSize: 50,
        simple: true,
        warehouseId: id,
        showStock: true,
      });
      return [name, Number((rows.data ?? rows).find((row) => row._id === goodsId).stock_num)];
    }),
  );
  return Object.fromEntries(entries);
}

/** Picks goods on the line table's blank row; a new blank row follows. */
async function pickLineGoods(page, name) {
  const rows = page.locator('.stock-move-table tbody tr');
  const before = await rows.count();
  const search = rows.last().getByPlaceholder('输入关键字搜索');
  await search.click();
  await search.fill(name);
  await page.locator('.pv-good-select-popover tbody tr').filter({ hasText: name }).first().click();
  await page.waitForFunction((count) => document.querySelectorAll('.stock-move-table tbody tr').length > count, before);
}

/** The number input of the line table's first row under the column titled `title`. */
async function lineInput(page, title) {
  const titles = await page.locator('.stock-move-table thead th').allTextContents();
  const column = titles.findIndex((text) => text.trim() === title);
  return page.locator('.stock-move-table tbody tr').first().locator('td').nth(column).locator('input');
}

/** Chooses `name` in the warehouse picker of the form item labelled `label`. */
async function chooseIn(page, label, name) {
  await page.locator('.arco-form-item').filter({ hasText: label }).locator('.arco-select-view').click();
  await page.locator('.arco-select-option:visible').filter({ hasText: name }).first().click();
  await page.locator('.arco-select-option:visible').first().waitFor({ state: 'hidden' });
}

/** Opens a new count of the warehouse `name`, locked on the way. */
async function openCountOf(env, name) {
  const page = await signedInPage(env, `#/stock/invetak/create?t=${Date.now()}`);
  await page.locator('.arco-card-header').getByText('盘点开单').waitFor();
  await chooseIn(page, '选择仓库', name);
  const question = page.locator('.arco-modal').filter({ hasText: '该仓库暂未锁定，锁定后才可以进行盘点' });
  await question.getByRole('button', { name: '确定' }).click();
  await closed(question);
  return page;
}

/** Saves the editor and answers the id of the detail page it opens. */
async function saveStep(page, detail) {
  await page.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
  await page.getByText('保存成功').waitFor();
  await page.waitForURL(new RegExp(`${detail}/`));
  return page.url().match(new RegExp(`${detail}/([^?]+)`))[1];
}

/** Presses a step on the detail page and waits for the state it leads to. */
async function step(page, name, next) {
  const done = answered(page, 'getOrders');
  await page.locator('.arco-page-header').getByRole('button', { name }).click();
  await done;
  await stateShows(page, next);
}

/** The goods' stock per warehouse as the stock query reads it, by warehouse name. */
async function queriedStock(call, goodsId) {
  const rows = await call('stock/goods/getGoodsStockData', { goodsId, goodsSkuId: '', pageNo: 1, pageSize: 50 });
  return Object.fromEntries((rows.data ?? rows).map((row) => [row.warehouse_name, Number(row.stock_num)]));
}

async function addMember(call, account, codes) {
  const role = await call('organization/role/save', {
    id: '',
    data: { name: '库存查询', code: '', state: 1, remark: '', permissions: codes },
  });
  const id = await call('organization/member/save', {
    id: '',
    data: { name: '查询员', telephone: '13800000031', state: 1, role_ids: [role] },
  });
  await call('organization/member/updateAccount', { id, data: { type: 'account', ...account } });
  const { user_id } = await call('organization/member/detail', { id });
  await call('organization/member/saveAccount', { id, data: { user_id, user_state: 1, platforms: ['pc'] } });
}

const waterOut = (warehouse, water) => ({
  data: {
    stk_type: -9,
    warehouse_id: warehouse,
    orders_goods: [{ goods_id: water, goods_unit: '瓶', goods_cnt: 1, goods_price: 100 }],
  },
});

describe('stock query, transfers, counts and warnings in Chromium', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('executes a transfer: 10 瓶 leave the default warehouse for 二号仓', async () => {
    const { call, water, main, second } = seeded;
    const page = await signedInPage(env, `#/stock/transfer/create?t=${Date.now()}`);
    await page.locator('.arco-card-header').getByText('调拨开单').waitFor();
    await chooseIn(page, '调出仓库', '默认仓库');
    await chooseIn(page, '调入仓库', '二号仓');
    await pickLineGoods(page, '矿泉水');
    const quantity = await lineInput(page, '调拨数量');
    await quantity.fill('10');
    await quantity.blur();
    await page.getByText('总金额：10.00').waitFor();

    await saveStep(page, 'stock/transfer/detail');
    await stateShows(page, '待审核');
    await step(page, '审核通过', '待执行');
    await step(page, '执行同步', '待完成');
    await page.locator('.arco-card').filter({ hasText: '库存同步' }).getByText('调拨出库').waitFor();

    assert.deepEqual(await stockByWarehouse(call, water, { 默认仓库: main, 二号仓: second }), { 默认仓库: 90, 二号仓: 10 });
  });

  it('counts 二号仓 under its lock: 10 → 7, listed as locked, a stock-out there refused until it is unlocked', async () => {
    const { call, water, second } = seeded;
    const page = await openCountOf(env, '二号仓');
    await pickLineGoods(page, '矿泉水');
    const counted = await lineInput(page, '实际数量');
    await counted.fill('7');
    await counted.blur();
    await page.getByText('盘亏金额：-3.00').waitFor();

    await saveStep(page, 'stock/invetak/detail');
    await step(page, '审核通过', '待执行');
    await step(page, '执行同步', '待完成');
    assert.deepEqual(await stockByWarehouse(call, water, { 二号仓: second }), { 二号仓: 7 });

    const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
    await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
    const refused = await client.action('stock/orders/outOrders', waterOut(second, water));
    assert.notEqual(refused.code, 0, 'a stock-out from the locked warehouse passed');

    await page.goto(`${env.cloud.gatewayUrl}/#/stock/warehouse/index?t=${Date.now()}`);
    await page.locator('.arco-table-tr').filter({ hasText: '二号仓' }).getByText('已锁定').waitFor();

    await page.goto(`${env.cloud.gatewayUrl}/#/stock/invetak/index?t=${Date.now()}`);
    await page.getByRole('button', { name: '盘点后解锁' }).click();
    const lock = page.locator('.arco-modal').filter({ hasText: '锁定仓库' });
    const row = lock.locator('.arco-table-tr').filter({ hasText: '二号仓' });
    const unlocked = answered(page, 'stock/warehouse/updateLock');
    await row.locator('.arco-switch').click();
    await unlocked;
    await row.locator('.arco-switch:not(.arco-switch-checked)').waitFor();
    await call('stock/orders/outOrders', waterOut(second, water));
    assert.deepEqual(await stockByWarehouse(call, water, { 二号仓: second }), { 二号仓: 6 });
  });

  it('sets stock without a record, sets the cost once, pages a long flow', async () => {
    const { call, soda, main } = seeded;
    const page = await signedInPage(env, `#/stock/goods/detail/${soda}?t=${Date.now()}`);
    await page.getByRole('button', { name: '改库量' }).click();
    const stock = page.locator('.arco-modal').filter({ hasText: '调整库存量' });
    await stock.getByText('默认', { exact: true }).waitFor();
    await stock.getByPlaceholder('请选择仓库').click();
    await page.locator('.arco-select-option').filter({ hasText: '默认仓库' }).first().click();
    await stock.getByText('默认', { exact: true }).waitFor();
    const bottles = stock.locator('.pv-input-unit-num__input input').last();
    await bottles.fill('14');
    await bottles.blur();
    // 14 bottles read as 1 box and 2 bottles.
    await page.waitForFunction(
      () =>
        [...document.querySelectorAll('.arco-modal .pv-input-unit-num__input input')].map((input) => input.value).join('/') ===
        '1/2',
    );
    await stock.getByRole('button', { name: '保存提交' }).click();
    await closed(stock);
    assert.deepEqual(await queriedStock(call, soda), { 默认仓库: 14 });

    await page.getByRole('button', { name: '改成本价' }).click();
    const cost = page.locator('.arco-modal').filter({ hasText: '调整成本价' });
    await cost.locator('.arco-table-tr').filter({ hasText: '默认' }).first().waitFor();
    const goodsCost = cost.locator('.qty-modal__cost input');
    await goodsCost.fill('1.8');
    await goodsCost.blur();
    await cost.getByRole('button', { name: '保存' }).click();
    await page.getByText('成本价修改成功').waitFor();
    const [record] = await call('stock/goods/getGoodsSkuStockData', { goodsId: soda, warehouseId: main, allSku: true }).then(
      (rows) => rows.data ?? rows,
    );
    assert.equal(Number(record.cost_price), 180);

    for (let i = 0; i < 10; i += 1) {
      await call('stock/orders/intoOrders', {
        data: {
          stk_type: 9,
          warehouse_id: main,
          orders_goods: [{ goods_id: soda, goods_unit: '瓶', goods_cnt: 1, goods_price: 180 }],
        },
      });
    }
    await page.reload();
    await page.locator('.arco-tabs-tab').filter({ hasText: '库存流水' }).click();
    const flow = page.locator('.arco-tabs-content-item-active');
    await flow.locator('.arco-pagination-item').filter({ hasText: /^2$/ }).click();
    // The oldest movement, the correction to 14, is on the second page.
    await flow.locator('tbody tr').filter({ hasText: '库存调整' }).filter({ hasText: '14 瓶' }).waitFor();
  });

  it('offers no clearing to a member without the right', async () => {
    const { call, soda } = seeded;
    const member = { username: 'chaxun01', password: 'pass123' };
    await addMember(call, member, ['stock-query', 'stock-edit-count']);
    const page = await signedInPage(env, `#/stock/index?t=${Date.now()}`, member);
    const row = page.locator('.arco-table-tr').filter({ hasText: '苏打水' });
    await row.getByText('详情').waitFor();
    assert.equal(await row.getByText('清空').count(), 0);
    await page.goto(`${env.cloud.gatewayUrl}/#/stock/goods/detail/${soda}?t=${Date.now()}`);
    await page.getByRole('button', { name: '改库量' }).waitFor();
    assert.equal(await page.getByRole('button', { name: '清空库存' }).count(), 0);
  });

  it('refuses a lower warning threshold above the upper one', async () => {
    const { call, water } = seeded;
    const page = await signedInPage(env, `#/stock/goods/detail/${water}?t=${Date.now()}`);
    await page.getByRole('button', { name: '预警' }).click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '库存预警设置' });
    const [maxBottles, minBottles] = [
      dialog.locator('.arco-form-item').filter({ hasText: '预警上限' }).locator('input').last(),
      dialog.locator('.arco-form-item').filter({ hasText: '预警下限' }).locator('input').last(),
    ];
    await maxBottles.fill('5');
    await maxBottles.blur();
    await minBottles.fill('8');
    await minBottles.blur();
    const refused = answered(page, 'stock/warning/updateGoodsWarn');
    await dialog.getByRole('button', { name: '确定' }).click();
    await refused;
    await page.getByText('预警下限不能大于预警上限').waitFor();
    assert.ok(await dialog.isVisible());
    const goods = await call('stock/goods/getGoodsDetail', { goodsId: water, goodsSkuId: '' });
    assert.notEqual(Number(goods.stock_threshold_min), 8);
  });

  it('shows the thresholds just saved when the warning dialog opens again on the same page', async () => {
    const { call, soda } = seeded;
    const page = await signedInPage(env, `#/stock/goods/detail/${soda}?t=${Date.now()}`);
    const dialog = page.locator('.arco-modal').filter({ hasText: '库存预警设置' });
    const boxes = (label) => dialog.locator('.arco-form-item').filter({ hasText: label }).locator('input');
    await page.getByRole('button', { name: '预警' }).click();
    for (const [label, count] of [
      ['预警上限', '6'],
      ['预警下限', '2'],
    ]) {
      await boxes(label).first().fill(count);
      await boxes(label).first().blur();
    }
    const saved = answered(page, 'stock/warning/updateGoodsWarn');
    const reloaded = answered(page, 'stock/goods/getGoodsDetail');
    await dialog.getByRole('button', { name: '确定' }).click();
    await saved;
    await reloaded;
    await closed(dialog);
    const goods = await call('stock/goods/getGoodsDetail', { goodsId: soda, goodsSkuId: '' });
    assert.deepEqual([Number(goods.stock_threshold_max), Number(goods.stock_threshold_min)], [72, 24]);

    await page.getByRole('button', { name: '预警' }).click();
    await dialog.waitFor();
    const shown = async (label) => (await boxes(label).evaluateAll((inputs) => inputs.map((input) => input.value))).join('/');
    assert.deepEqual([await shown('预警上限'), await shown('预警下限')], ['6/0', '2/0']);
  });

  it('adds a goods with variants through "选择商品" to a count, one line per variant, at its own book quantity and the goods cost', async () => {
    const page = await openCountOf(env, '三号仓');
    await pickShirtVariants(page);

    const titles = await page.locator('.stock-move-table thead th').allTextContents();
    const column = (title) => titles.findIndex((text) => text.trim() === title);
    const rows = page.locator('.stock-move-table tbody tr');
    await rows.nth(2).waitFor();
    const figures = [];
    for (const i of [0, 1]) {
      const cells = rows.nth(i).locator('td');
      figures.push([
        (await cells.nth(column('规格属性')).textContent()).trim(),
        Number((await cells.nth(column('账面数量')).textContent()).trim()),
        Number(await cells.nth(column('成本价')).locator('input').inputValue()),
      ]);
    }
    assert.deepEqual(figures, [
      ['红', 8, 21],
      ['黄', 4, 21],
    ]);
  });

  it('adds a goods with variants through "选择商品" to a sales order, one line per variant', async () => {
    const page = await signedInPage(env, `#/sales/orders/ordersCreate?t=${Date.now()}`);
    await page.locator('.pv-orders-goods-table').waitFor();
    await pickShirtVariants(page);
    // Names and specs are inputs on a trading line: their values tell the lines apart.
    const specs = () =>
      page
        .locator('.pv-orders-goods-table tbody tr')
        .evaluateAll((rows) =>
          rows.flatMap((row) =>
            [...row.querySelectorAll('input')].map((input) => input.value).filter((value) => ['红', '黄'].includes(value)),
          ),
        );
    await page.waitForFunction(() =>
      [...document.querySelectorAll('.pv-orders-goods-table tbody input')].some((input) => input.value === '黄'),
    );
    assert.deepEqual(await specs(), ['红', '黄']);
  });
});
