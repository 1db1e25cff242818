import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';
import { openSignIn, signIn } from './client.mjs';

/** The dialog titled exactly `title`. */
const dialog = (page, title) =>
  page.locator('.arco-modal').filter({ has: page.locator('.arco-modal-title').getByText(title, { exact: true }) });

const tableRow = (scope, text) => scope.locator('.arco-table-tr').filter({ hasText: text });

/** Whether a call of the page to the cloud runs `action` ("goods/brand/listBrand"). */
const callsAction = (action) => (response) =>
  response.url().endsWith('/client') && (response.request().postData() ?? '').includes(action);

/** Opens `hash` and waits until its list has come back from `action` and is shown. */
async function openList(env, page, hash, action) {
  const answered = page.waitForResponse(callsAction(action));
  await page.goto(`${env.cloud.gatewayUrl}/${hash}`);
  await answered;
  await page.locator('.arco-table .arco-spin-loading').waitFor({ state: 'detached' });
}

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

  it('limits a member to the pages of its role, and sends it to 403 once switched off', async () => {
    const page = await signedInPage(env, '#/system/role');
    await page.getByRole('button', { name: '新增', exact: true }).click();
    const roleForm = dialog(page, '新增角色');
    await roleForm.getByPlaceholder('请输入角色名称').fill('采购员');
    await roleForm.getByRole('button', { name: '确定' }).click();
    await roleForm.waitFor({ state: 'hidden' });
    await tableRow(page, '采购员').getByText('分配权限').click();
    const rights = dialog(page, '分配权限(采购员)');
    const supplierRow = tableRow(rights, '供 应 商');
    await supplierRow.locator('.arco-checkbox').first().click();
    await supplierRow.locator('.arco-checkbox-checked').filter({ hasText: '查询' }).waitFor();
    await rights.getByRole('button', { name: '确定' }).click();
    await rights.waitFor({ state: 'hidden' });

    await page.goto(`${env.cloud.gatewayUrl}/#/system/user`);
    await page.getByPlaceholder('输入用户名称搜索').waitFor();
    await page.getByRole('button', { name: '新增', exact: true }).click();
    const memberForm = dialog(page, '新增成员');
    await memberForm.getByPlaceholder('请输入成员名称').fill('小采');
    await memberForm.getByPlaceholder('请输入手机号码').fill('13800000017');
    await memberForm
      .locator('.arco-checkbox')
      .filter({ hasText: /^采购员$/ })
      .click();
    await memberForm.getByRole('button', { name: '确定' }).click();
    await memberForm.waitFor({ state: 'hidden' });

    await tableRow(page, '小采').getByText('登录账号').click();
    const accountForm = dialog(page, '成员登录账号');
    await accountForm.getByRole('button', { name: '创建成员新账号' }).click();
    const credentials = page.locator('.pv-user-account-popover');
    await credentials.locator('[data-field="username"] input').fill('xiaocai17');
    await credentials.locator('[data-field="username"] input').press('Tab');
    await page.getByText('校验通过, 该账号可用').waitFor();
    await credentials.locator('[data-field="password"] input').fill('cai12345');
    await credentials.getByRole('button', { name: '确定' }).click();
    await accountForm.getByText('xiaocai17').waitFor();
    await accountForm.locator('.arco-checkbox').filter({ hasText: '电脑端' }).click();
    await accountForm.getByRole('button', { name: '确定' }).click();
    await accountForm.waitFor({ state: 'hidden' });

    const memberContext = await env.browser.newContext();
    try {
      const memberPage = await openSignIn(memberContext, env.cloud.gatewayUrl);
      await signIn(memberPage, 'xiaocai17', 'cai12345');
      await memberPage.waitForURL(/#\/home$/);
      const menu = memberPage.locator('.app-asider__main');
      await menu.getByText('往来单位', { exact: true }).click();
      await memberPage.waitForURL(/#\/supplier\/index$/);
      // With one page in the group no second column lists it, so no customer page shows beside it.
      assert.equal(await memberPage.locator('.app-asider__sub').count(), 0);
      for (const title of ['销售', '进货', '库存', '商品', '财务'])
        assert.equal(await menu.getByText(title, { exact: true }).count(), 0, title);
      // Pages outside the role are not among the member's routes at all.
      await memberPage.goto(`${env.cloud.gatewayUrl}/#/store/index`);
      await memberPage.getByText('当前页面不存在...').waitFor();

      await memberPage.goto(`${env.cloud.gatewayUrl}/#/supplier/index`);
      await memberPage.getByRole('button', { name: '新增供应商' }).waitFor();
      await tableRow(page, '小采').getByText('编辑').click();
      const editor = dialog(page, '编辑成员');
      await editor.locator('.arco-switch').click();
      await editor.locator('.arco-switch:not(.arco-switch-checked)').waitFor();
      await editor.getByRole('button', { name: '确定' }).click();
      await editor.waitFor({ state: 'hidden' });
      await memberPage.getByPlaceholder('名称/联系人/电话/备注').press('Enter');
      await memberPage.getByText('您无权限访问页面').waitFor();
      await memberPage.waitForURL(/#\/result\/error\/403$/);
    } finally {
      await memberContext.close();
    }
  });

  it('shows every member column at the default window size, the table scrolling sideways rather than the page', async () => {
    const page = await signedInPage(env, '#/system/user');
    await page.setViewportSize({ width: 1280, height: 800 });
    await tableRow(page, '管理员').waitFor();
    const layout = await page.evaluate(() => {
      const box = (element) => element.getBoundingClientRect();
      const headers = Object.fromEntries(
        [...document.querySelectorAll('.arco-table-th')].map((th) => [th.textContent.trim(), box(th)]),
      );
      const row = [...document.querySelectorAll('.arco-table-tr')].find((tr) => tr.textContent.includes('管理员'));
      const removal = [...row.querySelectorAll('.arco-link')].find((link) => link.textContent.trim() === '删除');
      const toolbar = [...document.querySelectorAll('.gi-table__title button')];
      return {
        widths: Object.fromEntries(Object.entries(headers).map(([title, rect]) => [title, rect.width])),
        removalInside: box(removal).left >= 0 && box(removal).right <= window.innerWidth,
        nameInside: headers['姓名'].left >= 0 && headers['姓名'].right <= window.innerWidth,
        pageScrollsSideways: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        toolbarRows: new Set(toolbar.map((button) => Math.round(box(button).top))).size,
      };
    });
    for (const title of ['姓名', '联系电话', '部门', '职务', '角色', '创建时间', '状态', '操作'])
      assert.ok(layout.widths[title] >= 60, `${title}: ${layout.widths[title]}`);
    assert.ok(layout.nameInside, 'the name column is in view');
    assert.ok(layout.removalInside, "the row's 删除 is in view");
    assert.equal(layout.pageScrollsSideways, false);
    assert.equal(layout.toolbarRows, 1, 'the toolbar keeps to one line');
  });

  it('clears the goods with their categories and brands, keeping warehouses and members', async () => {
    const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
    await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
    const save = async (action, data) => assert.equal((await client.action(action, data)).code, 0, action);
    await save('goods/category/saveCategory', { id: '', data: { name: '饮料' } });
    await save('goods/brand/saveBrand', { id: '', data: { name: '某牌' } });
    await save('goods/units/saveUnit', { id: '', data: { name: '瓶' } });
    await save('goods/index/saveGoods', {
      goodsId: '',
      version: 'v2',
      data: { name: '可乐', unit: '瓶', unit_list: [{ unit: '瓶', scale: 1 }], sku_datas: [{ unit: '瓶', price: 250 }] },
    });

    const page = await signedInPage(env, '#/system/setting/reset');
    await page
      .locator('.arco-checkbox')
      .filter({ hasText: /^清除商品$/ })
      .click();
    await page.getByRole('button', { name: '执行清除' }).click();
    const confirmation = page.locator('.arco-modal').filter({ hasText: '该操作不可恢复，请确认要清除数据嘛？' });
    await confirmation.getByRole('button', { name: '确定' }).click();
    await page.getByText('数据已清除完成').waitFor();
    await confirmation.waitFor({ state: 'hidden' });

    for (const [hash, action, name] of [
      ['#/goods/index', 'goods/index/listGoods', '可乐'],
      ['#/goods/category/index', 'goods/category/listCategory', '饮料'],
      ['#/goods/brand/index', 'goods/brand/listBrand', '某牌'],
    ]) {
      await openList(env, page, hash, action);
      await page.locator('.arco-table-empty').first().waitFor();
      assert.equal(await tableRow(page, name).count(), 0, hash);
    }
    await openList(env, page, '#/system/user', 'organization/member/list');
    await tableRow(page, '管理员').waitFor();
    const { data: warehouses } = await client.action('stock/warehouse/list', { pageNo: 1, pageSize: 20 });
    assert.deepEqual(
      warehouses.data.map((warehouse) => warehouse.name),
      ['默认仓库'],
    );
  });
});
