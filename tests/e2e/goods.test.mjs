import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';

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
  const env = useCloudAndBrowser();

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
});
