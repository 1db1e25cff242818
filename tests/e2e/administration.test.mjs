import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';

/** The dialog titled exactly `title`. */
const dialog = (page, title) =>
  page.locator('.arco-modal').filter({ has: page.locator('.arco-modal-title').getByText(title, { exact: true }) });

/** The year and day of today as the rule "YYYYDD" gives them. */
function yearAndDay(now = new Date()) {
  return `${now.getFullYear()}${String(now.getDate()).padStart(2, '0')}`;
}

describe('the administration screens', () => {
  const env = useCloudAndBrowser();

  it('keeps a dictionary with its item, and a bill-number rule shows its text and example', async () => {
    const page = await signedInPage(env, '#/system/dict/index');
    await page.getByRole('button', { name: '新增', exact: true }).click();
    const dictForm = dialog(page, '新增字典');
    await dictForm.getByPlaceholder('请输入字典名称').fill('颜色');
    await dictForm.getByPlaceholder('请输入字典编码').fill('c');
    await dictForm.getByRole('button', { name: '确定' }).click();
    await dictForm.getByText('格式不对！只能是英文').waitFor();
    await dictForm.getByPlaceholder('请输入字典编码').fill('color');
    await dictForm.getByRole('button', { name: '确定' }).click();
    await dictForm.waitFor({ state: 'hidden' });
    const row = page.locator('.arco-table-tr').filter({ hasText: 'color' });
    await row.getByText('字典数据').click();

    const items = dialog(page, '字典数据');
    await items.getByRole('button', { name: '新增', exact: true }).click();
    const itemForm = dialog(page, '新增字典数据');
    await itemForm.getByPlaceholder('请输入字典名').fill('红色');
    await itemForm.getByPlaceholder('请输入字典值').fill('red');
    await itemForm.getByRole('button', { name: '确定' }).click();
    await itemForm.waitFor({ state: 'hidden' });
    await items.locator('.arco-table-tr').filter({ hasText: '红色' }).filter({ hasText: 'red' }).waitFor();
    await items.getByRole('button', { name: '关闭' }).click();

    await page.goto(`${env.cloud.gatewayUrl}/#/system/billNo/index`);
    await page.locator('.arco-table-tr').filter({ hasText: '销售单' }).first().getByText('编辑').click();
    const ruleForm = dialog(page, '编辑编号规则');
    await ruleForm.getByPlaceholder('请输入编号前缀').fill('XS');
    for (const token of ['年', '月', '日', '时', '分']) {
      const box = ruleForm.locator('.arco-checkbox').filter({ hasText: new RegExp(`^${token}$`) });
      const wanted = token === '年' || token === '日';
      if ((await box.locator('input').isChecked()) !== wanted) await box.click();
    }
    // A number box hands its value over when it loses focus.
    await ruleForm.getByPlaceholder('请输入编号后缀位数(1~5)').fill('3');
    await ruleForm.getByPlaceholder('请输入编号后缀位数(1~5)').press('Tab');
    await ruleForm.getByPlaceholder('请输入编号起步数值(1~399)').fill('5');
    await ruleForm.getByPlaceholder('请输入编号起步数值(1~399)').press('Tab');
    await ruleForm.getByText('{XS}{YYYYDD}{###}').waitFor();
    await ruleForm.getByText(`XS${yearAndDay()}005`).waitFor();
    await ruleForm.getByRole('button', { name: '确定' }).click();
    await ruleForm.waitFor({ state: 'hidden' });
    await page.locator('.arco-table-tr').filter({ hasText: '{XS}{YYYYDD}{###}' }).waitFor();
  });

  it('keeps a setting across a reload, read from the cloud', async () => {
    const page = await signedInPage(env, '#/system/setting/index');
    const stockOut = page.locator('.arco-checkbox').filter({ hasText: '禁止负库存商品出库' });
    await stockOut.waitFor();
    assert.equal(await stockOut.locator('input').isChecked(), false);
    await stockOut.click();
    await page.getByText('更新设置成功').waitFor();
    await page.evaluate(() => localStorage.removeItem('setting'));
    await page.reload();
    // The switch shows the stored value once the settings have loaded.
    await stockOut.locator('input:checked').waitFor({ state: 'attached' });
  });

  it('shows an edited company name in the header', async () => {
    const page = await signedInPage(env, '#/system/company/index');
    const name = page.getByPlaceholder('填写完整的商户名称');
    await page.getByPlaceholder('请填写管理员姓名').fill('王老板');
    await name.fill('新名字商行');
    await page.getByRole('button', { name: '保存信息' }).click();
    await page.locator('.header-right__company').filter({ hasText: '新名字商行' }).waitFor();
  });
});
