import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { addMember } from './members.mjs';
import { signedInPage } from './printing.mjs';
import { adminClient, dialogOf } from './records.mjs';
import { administratorCalls, seedWater, useSeededSuite } from './trading.mjs';
import { designerOf, designNewA4, openDesignerWith, TEMPLATES_PAGE } from './designer.mjs';

const WRITTEN = "function(t,v){ var s=''; for (var i=0;i<2;i++){ s+=v } return s }";

async function seed(env) {
  const call = await administratorCalls(env);
  const store = await call('store/index/saveStore', { storeId: '', data: { name: '设计门店' } });
  const { water } = await seedWater(call);
  const line = { goods_id: water, goods_name: '矿泉水', goods_unit: '瓶', goods_cnt: 2, goods_price: 200, total_money: 400 };
  const ordersId = await call('sales/orders/saveOrders', {
    ordersId: '',
    data: { store_id: store, orders_date: Date.now(), orders_no: '', orders_goods: [line], orders_total_money: 400 },
  });
  const order = await call('sales/orders/getOrders', { ordersId });
  return { call, ordersNo: order.orders_no };
}

describe('the template designer', () => {
  const { env, seeded } = useSeededSuite(seed);

  it('designs from A4, saves it as a company template and previews it on an order found by its number', async () => {
    const page = await signedInPage(env, TEMPLATES_PAGE);
    const { dialog, frame } = await designNewA4(page);
    await frame.locator('#hiprint-printTemplate .hiprint-printElement').first().waitFor();
    await frame.locator('.provider-panel').getByText('审核人').waitFor();

    // A script typed in the code editor runs guarded in the frame but is saved as written.
    await frame.locator('#hiprint-printTemplate .hiprint-printElement-text').nth(2).click();
    await frame.locator('#template-setting').getByText('高级').click();
    await frame.locator('#template-setting .hiprint-option-items.active textarea[readonly]').first().click();
    await frame.getByText('编辑 [格式化函数]').waitFor();
    await page.keyboard.type(WRITTEN);
    await page.keyboard.press('Control+Enter');
    await frame.locator('.hicode-modal').waitFor({ state: 'detached' });

    await dialog.getByRole('button', { name: '保存' }).click();
    const confirm = dialogOf(page, '保存模板');
    await confirm.getByPlaceholder('请输入模板名称').fill('设计A4');
    await confirm.getByRole('button', { name: '确定' }).click();
    await page.getByText('保存成功').waitFor();
    await dialog.getByRole('button', { name: '关闭' }).click();
    const row = page.locator('.arco-table-tr').filter({ hasText: '设计A4' });
    assert.match(await row.innerText(), /[0-9a-f]{24}/, 'stored under a company id, not the built-in one');
    const stored = (await seeded.call('system/printer/listTemplate', { from: 'custom' })).find((t) => t.name === '设计A4');
    assert.ok(JSON.stringify(stored.data).includes(JSON.stringify(WRITTEN)), 'the script as the author wrote it');
    assert.ok(!JSON.stringify(stored.data).includes('__pvDeadline'));

    await row.getByText('设计A4', { exact: true }).click();
    await frame.locator('#hiprint-printTemplate .hiprint-printElement').first().waitFor();
    await dialog.getByRole('button', { name: '预览' }).click();
    const choose = dialogOf(page, '模板预览');
    await choose.getByPlaceholder('请输入预览单号, 多个逗号分隔').fill(`,${seeded.ordersNo},`);
    await choose.getByRole('button', { name: '确定' }).click();
    const preview = page.locator('.arco-modal').filter({ hasText: '打印预览' });
    await preview.getByTestId('company-templates').getByText('设计A4').waitFor();
    const printed = page.frameLocator('.print-frame').locator('.hiprint-printPanel');
    await printed.first().waitFor();
    assert.match(await printed.first().innerText(), new RegExp(seeded.ordersNo));
  });

  it('opens the designer for a clerk without 保存', async () => {
    const clerk = { username: 'dianyuan02', password: 'pass123' };
    await addMember(await adminClient(env), clerk, ['supplier-query']);
    const page = await signedInPage(env, TEMPLATES_PAGE, clerk);
    await page.locator('.arco-table-tr').getByText('设计A4', { exact: true }).click();
    const { dialog, frame } = designerOf(page);
    await frame.locator('#hiprint-printTemplate .hiprint-printElement').first().waitFor();
    await dialog.getByRole('button', { name: '预览' }).waitFor();
    assert.equal(await dialog.getByRole('button', { name: '保存' }).count(), 0);
  });

  it('opens a page of 200 elements', async () => {
    const { page } = await openDesignerWith(env, seeded.call, 200);
    assert.equal(await designerOf(page).frame.locator('#hiprint-printTemplate .hiprint-printElement').count(), 200);
  });

  it('offers the 复合 group and draws a polygon dropped on the page with the sides set for it', async () => {
    const page = await signedInPage(env, TEMPLATES_PAGE);
    const { frame } = await designNewA4(page);
    const paper = frame.locator('#hiprint-printTemplate .hiprint-printPaper').first();
    await frame.locator('#hiprint-printTemplate .hiprint-printElement').first().waitFor();
    const composites = frame.locator('.provider-panel li').filter({ has: frame.locator('.title', { hasText: '复合' }) });
    assert.deepEqual(await composites.locator('.ep-draggable-item').allInnerTexts(), ['标签+值', '标题+内容', '图片+说明']);

    const from = await frame.locator('.provider-panel .ep-draggable-item').filter({ hasText: '多边形' }).boundingBox();
    const to = await paper.boundingBox();
    await page.mouse.move(from.x + from.width / 2, from.y + from.height / 2);
    await page.mouse.down();
    await page.mouse.move(to.x + 300, to.y + 400, { steps: 12 });
    await page.mouse.up();
    const polygon = frame.locator('#hiprint-printTemplate .hiprint-printElement-polygon');
    await polygon.waitFor();
    const corners = async () => (await polygon.locator('polygon').getAttribute('points')).split(' ').length;
    assert.equal(await corners(), 5);

    await polygon.click();
    const sides = frame.locator('#template-setting .hiprint-option-item').filter({ hasText: '边数' }).locator('input');
    assert.equal(await sides.inputValue(), '5');
    await sides.fill('7');
    await sides.press('Enter');
    const designFrame = await (await page.locator('.design-frame').elementHandle()).contentFrame();
    await designFrame.waitForFunction(
      () => document.querySelector('.hiprint-printElement-polygon polygon')?.getAttribute('points').split(' ').length === 7,
    );
  });
});
