import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';
import { tableFit } from './layout.mjs';
import { adminClient, exportThroughMenu, importThroughMenu, sheetFile, templateOf } from './records.mjs';

const GOODS_TEMPLATE = 'goods-template.xlsx';

/** A goods of 瓶 alone at `price` fen, in the categories `cids` (top first). */
const bottleGoods = (name, price, cids = []) => ({
  name,
  unit: '瓶',
  cids,
  unit_list: [{ unit: '瓶', scale: 1 }],
  sku_datas: [{ unit: '瓶', price }],
});

const saveCategory = async (client, name, pid = '', state = 1) =>
  (await client.action('goods/category/saveCategory', { id: '', data: { name, pid, state } })).data;

async function chooseOption(page, field, text) {
  await field.locator('.arco-select-view').click();
  await page
    .locator('.arco-select-option:visible')
    .filter({ hasText: new RegExp(`^${text}$`) })
    .click();
}

/** The number a price field holds (the fields show three decimals once left). */
async function priceIn(scope) {
  return Number(await scope.getByPlaceholder('填写批发价').first().inputValue());
}

/** Opens the tab of that title (the strip's tabs carry no tab role) and waits until it is the active one. */
async function openTab(scope, title) {
  const tab = scope.locator('.arco-tabs-tab').filter({ hasText: title });
  await tab.click();
  await scope.locator('.arco-tabs-tab-active').filter({ hasText: title }).waitFor();
}

/** Adds records through a name list's own dialog ("新增单位", "新增品牌"). */
async function addNamed(page, noun, names) {
  for (const name of names) {
    await page.getByRole('button', { name: `新增${noun}` }).click();
    const dialog = page.locator('.arco-modal').filter({ hasText: `新增${noun}` });
    await dialog.getByPlaceholder(`请输入${noun}名称`).fill(name);
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });
    await page.locator('tbody .arco-table-tr').filter({ hasText: name }).waitFor();
  }
}

describe('goods screens', () => {
  const env = useCloudAndBrowser({ acceptDownloads: true });

  it('keeps a goods of 瓶 and 箱(=12瓶) with custom 箱 prices, saved by Ctrl+S inside a field, and reopens it unchanged', async () => {
    const page = await signedInPage(env, '#/goods/units/index');
    await addNamed(page, '单位', ['瓶', '箱']);

    await page.goto(`${env.cloud.gatewayUrl}/#/goods/create`);
    const form = page.locator('.goods-create');
    await form.getByPlaceholder('请填写商品名称').fill('端到端可乐');
    await chooseOption(page, form.locator('.arco-form-item').filter({ hasText: '商品单位' }), '瓶');

    await form.getByText('启用多单位').click();
    const units = page.locator('.arco-modal').filter({ hasText: '多单位设置' });
    await units.getByRole('button', { name: '新增单位' }).click();
    await chooseOption(page, units.locator('.multi-unit-dialog__row'), '箱');
    await units.getByPlaceholder('填写数量').fill('12');
    await units.getByRole('button', { name: '确定' }).click();
    await units.waitFor({ state: 'hidden' });
    await form.getByText('瓶 / 箱(=12瓶)').waitFor();

    await form.getByPlaceholder('填写批发价').first().fill('2.5');
    await openTab(form, '单位：箱(=12瓶)');
    await form.locator('.sku-data-view__custom .arco-switch').click();
    await form.locator('.sku-data-view__close').waitFor();
    assert.equal(await priceIn(form), 30);

    await form.getByPlaceholder('请填写商品名称').focus();
    await page.keyboard.press('Control+s');
    await page.getByText('保存成功').waitFor();

    await page.goto(`${env.cloud.gatewayUrl}/#/goods/index`);
    const row = page.locator('tbody .arco-table-tr').filter({ hasText: '端到端可乐' });
    await row.filter({ hasText: '2.50' }).waitFor();
    await row.getByText('修改').click();
    const reopened = page.locator('.goods-create');
    await reopened.getByText('瓶 / 箱(=12瓶)').waitFor();
    assert.equal(await reopened.getByPlaceholder('请填写商品名称').inputValue(), '端到端可乐');
    assert.equal(await priceIn(reopened), 2.5);
    await openTab(reopened, '单位：箱(=12瓶)');
    assert.equal(await priceIn(reopened), 30);
  });

  it('shows brands dragged to a new order at sorts 10, 11, 12, and keeps them', async () => {
    const page = await signedInPage(env, '#/goods/brand/index');
    await addNamed(page, '品牌', ['甲牌', '乙牌', '丙牌']);
    const rows = page.locator('tbody .arco-table-tr');
    const shown = async () => (await rows.allInnerTexts()).map((text) => text.split(/\s+/).filter(Boolean).slice(0, 2));
    const [first, second, third] = (await shown()).map(([name]) => name);

    await rows.nth(2).locator('.sorted-name-list__handle').dragTo(rows.nth(0).locator('.sorted-name-list__handle'));
    await page.getByText('排序成功').waitFor();
    const expected = [
      [third, '10'],
      [first, '11'],
      [second, '12'],
    ];
    assert.deepEqual(await shown(), expected);
    await page.getByRole('button', { name: '搜索' }).click();
    await rows.first().filter({ hasText: third }).waitFor();
    assert.deepEqual(await shown(), expected);
  });
  it('narrows the list to a category with its sub-categories from the tree, and widens it again', async () => {
    const client = await adminClient(env);
    const drinks = await saveCategory(client, '树饮料');
    const soda = await saveCategory(client, '树汽水', drinks);
    const snacks = await saveCategory(client, '树零食');
    for (const [name, cids] of [
      ['树可乐', [drinks, soda]],
      ['树果汁', [drinks]],
      ['树薯片', [snacks]],
    ])
      await client.action('goods/index/saveGoods', { goodsId: '', data: bottleGoods(name, 300, cids) });

    const page = await signedInPage(env, '#/goods/index');
    const row = (name) => page.locator('tbody .arco-table-tr').filter({ hasText: name });
    const node = (name) => page.locator('.arco-tree-node-title').filter({ hasText: new RegExp(`^${name}$`) });
    await row('树薯片').waitFor();

    await node('树汽水').click();
    await row('树果汁').waitFor({ state: 'detached' });
    await row('树可乐').waitFor();
    assert.equal(await row('树薯片').count(), 0);

    await node('树饮料').click();
    await row('树果汁').waitFor();
    await row('树可乐').waitFor();
    assert.equal(await row('树薯片').count(), 0);

    await node('全部分类').click();
    await row('树薯片').waitFor();
  });

  it('falls back to the page before when the only goods of the last page is deleted', async () => {
    const client = await adminClient(env);
    for (let n = 1; n <= 11; n += 1)
      await client.action('goods/index/saveGoods', {
        goodsId: '',
        data: bottleGoods(`分页商品${String(n).padStart(2, '0')}`, 100),
      });

    const page = await signedInPage(env, '#/goods/index');
    await page.getByPlaceholder('请输入搜索关键词').fill('分页商品');
    await page.getByRole('button', { name: '查询' }).click();
    const rows = page.locator('tbody .arco-table-tr');
    await page.locator('.arco-pagination-total').filter({ hasText: '11' }).waitFor();
    await page.locator('.arco-pagination-item').filter({ hasText: /^2$/ }).click();
    const oldest = rows.filter({ hasText: '分页商品01' });
    await oldest.waitFor();

    await oldest.getByText('删除').click();
    await page.locator('.arco-popconfirm').getByRole('button', { name: '确定' }).click();
    await page.getByText('删除成功').waitFor();
    await page.locator('.arco-pagination-item-active').filter({ hasText: /^1$/ }).waitFor();
    await page.locator('.arco-pagination-total').filter({ hasText: '10' }).waitFor();
    await rows.filter({ hasText: '分页商品11' }).waitFor();
    await rows.filter({ hasText: '分页商品02' }).waitFor();
    assert.equal(await oldest.count(), 0);
  });

  it('names the failing row of a refused import, imports the mended file, and exports it back', async () => {
    const page = await signedInPage(env, '#/goods/index');
    const file = (secondCode) =>
      sheetFile(GOODS_TEMPLATE, [
        ['IMP-1', '导入汽水', '', '瓶', 2.5, 3, 1.2, '', '', '进口\\饮品', '导入牌', '', '启用'],
        ['', '', '', '箱(=12瓶)', 28, '', '', '', '', '', '', '', ''],
        [secondCode, '导入果汁', '', '瓶', 4, '', '', '', '', '', '', '', '停用'],
      ]);
    const importOnce = (secondCode) =>
      importThroughMenu(page, { option: '导入商品数据', title: '导入商品', file: file(secondCode) });

    const refused = await importOnce('IMP-1');
    await refused.getByText('数据校验错误：第【5】行，商品编号【IMP-1】重复（第【3】行已存在）').waitFor();
    await refused.getByRole('button', { name: '取消' }).click();
    await refused.waitFor({ state: 'hidden' });
    assert.equal(await page.locator('tbody .arco-table-tr').filter({ hasText: '导入汽水' }).count(), 0);

    const accepted = await importOnce('IMP-2');
    const row = page.locator('tbody .arco-table-tr').filter({ hasText: '导入汽水' });
    await row.locator('.pv-goods-unit-text--multi').waitFor();
    await page.locator('tbody .arco-table-tr').filter({ hasText: '导入果汁' }).waitFor();
    await accepted.getByRole('button', { name: '确定' }).click();
    await accepted.waitFor({ state: 'hidden' });

    const lines = await exportThroughMenu(page, {
      option: '导出全部商品',
      title: '导出商品',
      question: '即将导出商品数据，请确认是否继续？',
    });
    assert.deepEqual(lines[1], templateOf(GOODS_TEMPLATE).headers);
    const at = lines.findIndex((line) => line[1] === '导入汽水');
    assert.deepEqual(lines[at], ['IMP-1', '导入汽水', '', '瓶', 2.5, 3, 1.2, '', '', '进口\\饮品', '导入牌', '', '启用']);
    assert.deepEqual(lines[at + 1].slice(0, 5), ['', '', '', '箱(=12瓶)', 28]);
    assert.deepEqual(lines.find((line) => line[1] === '导入果汁').slice(0, 5), ['IMP-2', '导入果汁', '', '瓶', 4]);
  });

  it('offers enabled sub-categories and a disabled top category in the editor, but no disabled sub-category', async () => {
    const client = await adminClient(env);
    const top = await saveCategory(client, '级联饮料');
    await saveCategory(client, '级联果汁', top);
    await saveCategory(client, '级联停售', top, 0);
    await saveCategory(client, '级联停用大类', '', 0);

    const page = await signedInPage(env, '#/goods/category/index');
    const screenRow = (name) => page.locator('.arco-table-tr').filter({ hasText: name });
    await screenRow('级联停售').waitFor();
    await screenRow('级联停用大类').waitFor();

    await page.goto(`${env.cloud.gatewayUrl}/#/goods/create`);
    await page.getByPlaceholder('请选择商品分类').click();
    const option = (name) => page.locator('.arco-cascader-option').filter({ hasText: new RegExp(`^${name}$`) });
    await option('级联停用大类').waitFor();
    await option('级联饮料').hover();
    await option('级联果汁').waitFor();
    assert.equal(await option('级联停售').count(), 0, 'a disabled sub-category is not offered');
  });
  it('saves a goods with a leaf category chosen by a click, and shows it in the open list at once', async () => {
    const client = await adminClient(env);
    await client.action('goods/units/saveUnit', { id: '', data: { name: '听' } });
    const drinks = await saveCategory(client, '点选饮料');
    const soda = await saveCategory(client, '点选汽水', drinks);

    const page = await signedInPage(env, '#/goods/index');
    await page.locator('tbody .arco-table-tr').first().or(page.locator('.arco-empty')).first().waitFor();
    await page.getByRole('button', { name: '新增商品' }).click();
    const form = page.locator('.goods-create');
    await form.getByPlaceholder('请填写商品名称').fill('点选分类的汽水');
    await chooseOption(page, form.locator('.arco-form-item').filter({ hasText: '商品单位' }), '听');
    await form.getByPlaceholder('请选择商品分类').click();
    const option = (name) => page.locator('.arco-cascader-option').filter({ hasText: new RegExp(`^${name}$`) });
    await option('点选饮料').hover();
    await option('点选汽水').click();
    await form.locator('.arco-form-item').filter({ hasText: '商品分类' }).getByText('点选饮料 / 点选汽水').waitFor();
    await form.getByPlaceholder('填写批发价').fill('3');
    await form.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    await page.getByText('保存成功').waitFor();

    await page.waitForURL(/#\/goods\/index/);
    await page.locator('tbody .arco-table-tr').filter({ hasText: '点选分类的汽水' }).waitFor();
    const listed = (await client.action('goods/index/listGoods', { pageNo: 1, pageSize: 10, keyword: '点选分类的汽水' })).data;
    const { data: goods } = await client.action('goods/index/getGoods', { goodsId: listed.data[0]._id });
    assert.deepEqual(goods.cids, [drinks, soda]);
  });

  it('saves by Ctrl+S what was typed with the cursor still in a price and in an initial-stock input', async () => {
    const client = await adminClient(env);
    await client.action('goods/units/saveUnit', { id: '', data: { name: '盒' } });
    const typedGoods = async (name) => {
      const listed = (await client.action('goods/index/listGoods', { pageNo: 1, pageSize: 10, keyword: name })).data;
      return listed.data[0];
    };
    const page = await signedInPage(env, `#/goods/create?t=${Date.now()}`);
    const newGoods = async (name) => {
      const form = page.locator('.goods-create');
      await form.getByPlaceholder('请填写商品名称').fill(name);
      await chooseOption(page, form.locator('.arco-form-item').filter({ hasText: '商品单位' }), '盒');
      return form;
    };

    let form = await newGoods('键入即存的纸巾');
    await form.getByPlaceholder('填写批发价').first().fill('5');
    await page.keyboard.press('Control+s');
    await page.getByText('保存成功').waitFor();
    assert.equal(Number((await typedGoods('键入即存的纸巾')).price), 500);
    await page.getByText('保存成功').waitFor({ state: 'detached' });

    await page.goto(`${env.cloud.gatewayUrl}/#/goods/create?t=${Date.now()}`);
    form = await newGoods('期初即存的纸巾');
    await form.locator('.arco-card').filter({ hasText: '期初库存' }).locator('.arco-switch').click();
    const inputs = form.locator('.arco-card').filter({ hasText: '期初库存量' }).locator('tbody input');
    const [quantity, cost] = [inputs.nth(0), inputs.nth(1)];
    await cost.fill('2');
    await quantity.click();
    await quantity.fill('7');
    await page.keyboard.press('Control+s');
    await page.getByText('保存成功').waitFor();
    const goods = await typedGoods('期初即存的纸巾');
    const { data: rows } = await client.action('stock/goods/getGoodsStockData', {
      goodsId: goods._id,
      goodsSkuId: '',
      pageNo: 1,
      pageSize: 10,
    });
    const [row] = rows.data ?? rows;
    assert.deepEqual([Number(row.stock_num), Number(row.cost_amount)], [7, 1400]);
  });

  it('prices every colour apart with the per-variant switch on, one entry with it off, and saves the named entries', async () => {
    const client = await adminClient(env);
    await client.action('goods/units/saveUnit', { id: '', data: { name: '条' } });
    const page = await signedInPage(env, '#/goods/create');
    const form = page.locator('.goods-create');
    await form.getByPlaceholder('请填写商品名称').fill('分色毛巾');
    await chooseOption(page, form.locator('.arco-form-item').filter({ hasText: '商品单位' }), '条');
    await form.getByText('启用多规格').click();
    const drawer = page.locator('.arco-drawer').filter({ hasText: '规格/属性设置' });
    await drawer
      .locator('.arco-tag')
      .filter({ hasText: /^颜色$/ })
      .click();
    await drawer.getByRole('button', { name: '确定' }).click();
    await drawer.waitFor({ state: 'hidden' });

    const prices = form.locator('.sku-data-view');
    const names = () => prices.locator('tbody .arco-table-tr').allInnerTexts();
    const perVariant = prices.locator('.sku-data-view__switch .arco-switch');
    await perVariant.click();
    await prices.locator('tbody .arco-table-tr').filter({ hasText: '绿' }).waitFor();
    assert.deepEqual(
      (await names()).map((text) => text.split(/\s+/)[1]),
      ['红', '黄', '蓝', '绿'],
    );
    await perVariant.click();
    await prices.getByText('单品名称').waitFor({ state: 'detached' });
    assert.equal((await names()).length, 1);
    await perVariant.click();
    await prices.locator('tbody .arco-table-tr').filter({ hasText: '绿' }).waitFor();
    const wholesale = prices.getByPlaceholder('填写批发价');
    for (let index = 0; index < 4; index += 1) await wholesale.nth(index).fill(String(10 + index));
    await form.getByRole('button', { name: '保存 (Ctrl+S)' }).click();
    // The drawer's own 保存成功 may still show: the editor's closing marks the save.
    await form.waitFor({ state: 'detached' });

    const listed = (await client.action('goods/index/listGoods', { pageNo: 1, pageSize: 10, keyword: '分色毛巾' })).data;
    const { data: goods } = await client.action('goods/index/getGoods', { goodsId: listed.data[0]._id });
    assert.deepEqual(
      goods.sku_datas.map((entry) => [entry.name, entry.price]),
      [
        ['红', 1000],
        ['黄', 1100],
        ['蓝', 1200],
        ['绿', 1300],
      ],
    );
  });

  it('fits the goods list into the default window, name, unit, price and actions in sight', async () => {
    const client = await adminClient(env);
    await client.action('goods/index/saveGoods', { goodsId: '', data: bottleGoods('窗口里的商品', 250) });
    const page = await signedInPage(env, '#/goods/index');
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.locator('tbody .arco-table-tr').filter({ hasText: '窗口里的商品' }).waitFor();
    const fit = await tableFit(page, ['商品名称', '单位', '批发价', '操作']);
    assert.ok(fit.pageOverflow <= 0, `the page scrolls sideways by ${fit.pageOverflow}px`);
    assert.ok(fit.tableOverflow <= 0, `the table reaches ${fit.tableOverflow}px past the window`);
    assert.deepEqual(fit.shown, ['商品名称', '单位', '批发价', '操作']);
  });
});
