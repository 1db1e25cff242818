import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';
import { adminClient, dialogOf } from './records.mjs';
import { addMember } from './members.mjs';
import { designNewA4 } from './designer.mjs';

const PAGE = '#/extends/printTpl/templates';

describe('the company template page', () => {
  const env = useCloudAndBrowser();

  it('lets the administrator save a template from a built-in layout', async () => {
    const page = await signedInPage(env, PAGE);
    await designNewA4(page);
    await page.locator('.pv-designer-modal').getByRole('button', { name: '保存' }).click();
    const dialog = dialogOf(page, '保存模板');
    await dialog.getByPlaceholder('请输入模板名称').fill('  门店A4 ');
    await dialog.getByRole('button', { name: '确定' }).click();
    await page.getByText('保存成功').waitFor();
    await dialog.waitFor({ state: 'hidden' });
    await page.locator('.pv-designer-modal').getByRole('button', { name: '关闭' }).click();
    const row = page.locator('.arco-table-tr').filter({ hasText: '门店A4' });
    await row.getByText('删除').waitFor();
    assert.match(await row.innerText(), /[0-9a-f]{24}/, 'stored under a company id, not the built-in one');
  });

  it('shows a clerk the templates without 新增模板, 编辑 or 删除', async () => {
    const client = await adminClient(env);
    const clerk = { username: 'dianyuan01', password: 'pass123' };
    await addMember(client, clerk, ['supplier-query']);
    const clerkPage = await signedInPage(env, PAGE, clerk);
    const clerkRow = clerkPage.locator('.arco-table-tr').filter({ hasText: '门店A4' });
    await clerkRow.getByText('更多').waitFor();
    assert.equal(await clerkPage.getByRole('button', { name: '新增模板' }).count(), 0);
    assert.equal(await clerkRow.getByText('删除').count(), 0);
    assert.equal(await clerkRow.getByText('编辑').count(), 0);
  });

  it('shows the library templates as cards as soon as 模板仓库 opens', async () => {
    const page = await signedInPage(env, '#/extends/printTpl/library');
    await page.locator('.library-card').first().waitFor();
    assert.equal(await page.locator('.library-card').count(), 7);
    assert.equal(await page.locator('.library-cards .arco-empty').count(), 0);
  });
});
