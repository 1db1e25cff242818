import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { openSignIn, signIn } from './client.mjs';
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
    await ruleForm.getByPlaceholder('请输入编号后缀位数(1~5)').fill('3');
    await ruleForm.getByPlaceholder('请输入编号起步数值(1~399)').fill('5');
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
    await page.getByText('正在加载系统设置').waitFor({ state: 'hidden' });
    assert.equal(await stockOut.locator('input').isChecked(), true);
  });

  it('gives a member only the pages of its role, and a disabled member lands on 403', async () => {
    const admin = await signedInPage(env, '#/system/role');
    await admin.getByRole('button', { name: '新增', exact: true }).click();
    const roleForm = dialog(admin, '新增角色');
    await roleForm.getByPlaceholder('请输入角色名称').fill('供应商专员');
    await roleForm.getByRole('button', { name: '确定' }).click();
    await roleForm.waitFor({ state: 'hidden' });
    await admin.locator('.arco-table-tr').filter({ hasText: '供应商专员' }).getByText('分配权限').click();
    const perms = dialog(admin, '分配权限(供应商专员)');
    await perms.locator('.arco-table-tr').filter({ hasText: '供 应 商' }).locator('.arco-table-checkbox .arco-checkbox').click();
    await perms.getByRole('button', { name: '确定' }).click();
    await admin.getByText('权限保存成功').waitFor();

    await admin.goto(`${env.cloud.gatewayUrl}/#/system/user`);
    await admin.getByRole('button', { name: '新增', exact: true }).click();
    const memberForm = dialog(admin, '新增成员');
    await memberForm.getByPlaceholder('请输入成员名称').fill('小李');
    await memberForm.getByPlaceholder('请输入手机号码').fill('13800138000');
    await memberForm.locator('.arco-checkbox').filter({ hasText: '供应商专员' }).click();
    await memberForm.getByRole('button', { name: '确定' }).click();
    await memberForm.waitFor({ state: 'hidden' });

    const row = admin.locator('.arco-table-tr').filter({ hasText: '小李' });
    await row.getByText('登录账号').click();
    const account = dialog(admin, '成员登录账号');
    await account.getByRole('button', { name: '创建成员新账号' }).click();
    const popover = admin.locator('.pv-user-account-popover');
    await popover.locator('[data-field="username"] input').fill('buyer01');
    await popover.locator('[data-field="password"] input').fill('pass123');
    await admin.locator('.arco-popover-content').getByRole('button', { name: '确定' }).click();
    await account.getByText('buyer01').waitFor();
    await account.locator('.arco-checkbox').filter({ hasText: '电脑端（网页端、软件端）' }).click();
    await account.getByRole('button', { name: '确定' }).click();
    await account.waitFor({ state: 'hidden' });

    const memberContext = await env.browser.newContext();
    try {
      const member = await openSignIn(memberContext, env.cloud.gatewayUrl);
      await signIn(member, 'buyer01', 'pass123');
      await member.waitForURL(/#\/home$/);
      const menu = member.locator('.arco-menu').first();
      await menu.getByText('往来单位').waitFor();
      const shown = await menu.innerText();
      for (const hidden of ['销售', '库存', '商品', '系统管理']) assert.doesNotMatch(shown, new RegExp(hidden));

      await row.getByText('编辑').click();
      const editForm = dialog(admin, '编辑成员');
      await editForm.locator('.arco-switch').click();
      await editForm.getByRole('button', { name: '确定' }).click();
      await editForm.waitFor({ state: 'hidden' });

      await member.reload();
      await member.waitForURL(/#\/result\/error\/403/);
    } finally {
      await memberContext.close();
    }
  });

  it('clears goods with their categories and brands, keeping warehouses and members', async () => {
    const page = await signedInPage(env, '#/system/setting/reset');
    const client = await createClient(env.cloud.gatewayUrl);
    await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
    const call = async (path, data) => {
      const answer = await client.action(path, data);
      assert.equal(answer.code, 0, `${path}: ${answer.message}`);
      return answer.data;
    };
    const rows = (data) => (Array.isArray(data) ? data : data.data);
    await call('goods/category/saveCategory', { data: { name: '饮料', pid: '', sort: 0, state: 1 }, id: '' });
    await call('goods/brand/saveBrand', { data: { name: '清泉', sort: 0, state: 1 }, id: '' });
    await call('stock/warehouse/save', { data: { name: '二号仓', state: 1 }, id: '' });
    const warehouses = rows(await call('stock/warehouse/list', {})).length;
    const members = rows(await call('organization/member/list', { pageNo: 1, pageSize: 50 })).length;

    await page.locator('.arco-checkbox').filter({ hasText: '清除商品' }).click();
    await page.getByRole('button', { name: '执行清除' }).click();
    await dialog(page, '危险操作').getByRole('button', { name: '确定' }).click();
    await page.getByText('数据已清除完成').waitFor();

    assert.deepEqual(rows(await call('goods/category/listCategory', { tree: true })), []);
    assert.deepEqual(rows(await call('goods/brand/listBrand', {})), []);
    assert.equal(rows(await call('stock/warehouse/list', {})).length, warehouses);
    assert.equal(rows(await call('organization/member/list', { pageNo: 1, pageSize: 50 })).length, members);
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
