import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { signedInPage } from './printing.mjs';
import { adminClient, dialogOf, exportThroughMenu, importThroughMenu, sheetFile } from './records.mjs';
import { tableFit } from './layout.mjs';
import { addMember, succeeded } from './members.mjs';

async function saveGroup(page, name, { disabled = false } = {}) {
  await page.getByRole('button', { name: '新增分组' }).click();
  const dialog = dialogOf(page, '新增分组');
  await dialog.getByPlaceholder('请输入分组名称').fill(name);
  if (disabled) await dialog.locator('.arco-switch').click();
  await dialog.getByRole('button', { name: '确定' }).click();
  await dialog.waitFor({ state: 'hidden' });
  await page.locator('.arco-table-tr').filter({ hasText: name }).waitFor();
}

async function chooseOption(page, text) {
  await page.locator('.arco-select-option, .arco-cascader-option').filter({ hasText: text }).first().click();
}

describe('customers and suppliers', () => {
  const env = useCloudAndBrowser({ acceptDownloads: true });

  it('creates a customer from a pasted text with group, area and a custom level, and shows its detail page', async () => {
    const client = await adminClient(env);
    const area = (
      await client.action('system/category/saveCategory', { id: '', data: { type: 'area', name: '华南大区', pid: '' } })
    ).data;
    await client.action('system/category/saveCategory', { id: '', data: { type: 'area', name: '深圳片区', pid: area } });

    const page = await signedInPage(env, '#/store/category/index');
    await saveGroup(page, '批发客户');
    await saveGroup(page, '停用分组', { disabled: true });

    await page.goto(`${env.cloud.gatewayUrl}/#/store/index`);
    await page.getByRole('button', { name: '新增客户' }).click();
    const dialog = dialogOf(page, '新建客户');
    await dialog
      .getByPlaceholder('复制姓名电话地址等信息粘贴在这里，进行自动识别')
      .fill('张三 13812345678 浙江省杭州市西湖区文三路100号');
    await dialog.getByRole('button', { name: '粘贴并识别' }).click();
    await dialog.getByPlaceholder('请填写客户电话').and(page.locator('[value="13812345678"]')).waitFor();
    assert.equal(await dialog.getByPlaceholder('请输入客户名称').inputValue(), '张三');
    assert.equal(await dialog.getByPlaceholder('请填写联系地址').inputValue(), '浙江省 杭州市 西湖区 文三路100号');

    await dialog.getByPlaceholder('请选择分类').click();
    await page.locator('.arco-cascader-option').filter({ hasText: '批发客户' }).waitFor();
    assert.equal(
      await page.locator('.arco-cascader-option').filter({ hasText: '停用分组' }).count(),
      0,
      'a disabled group is not offered',
    );
    await chooseOption(page, '批发客户');
    await dialog.getByPlaceholder('请选择区域').click();
    await page.locator('.arco-cascader-option').filter({ hasText: '华南大区' }).hover();
    await chooseOption(page, '深圳片区');
    await dialog.locator('.arco-form-item').filter({ hasText: '售价等级' }).locator('.arco-select-view').click();
    await chooseOption(page, '自定义');
    await dialog.locator('.arco-form-item').filter({ hasText: '自定义折扣' }).locator('input').fill('8.5');
    await dialog.getByPlaceholder('请输入信用额度').fill('5000');
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });

    const row = page.locator('.arco-table-tr').filter({ hasText: '张三' });
    await row.filter({ hasText: '自定义' }).waitFor();
    await row.locator('.arco-link').filter({ hasText: '张三' }).click();
    await page.waitForURL(/#\/store\/detail\//);
    const detail = page.locator('.store-detail');
    await detail.getByText('5,000.00').or(detail.getByText('5000.00')).waitFor();
    for (const text of ['自定义售价', '批发客户', '华南大区 / 深圳片区', '销售记录', '收款记录']) {
      await detail.getByText(text, { exact: true }).first().waitFor();
    }
    await detail.getByText('收款记录', { exact: true }).click();
    await page.waitForURL(/#\/finance\/receipt\/index\?.*bizType=1/);
  });

  it('batch-tags two customers, counts them in the tree and filters the list by the tag', async () => {
    const client = await adminClient(env);
    await client.action('system/tag/saveTag', { tagId: '', data: { type: 'store', name: 'VIP客户' } });
    for (const name of ['甲商店', '乙商店', '丙商店'])
      await client.action('store/index/saveStore', { storeId: '', data: { name } });

    const page = await signedInPage(env, '#/store/index');
    await page.getByRole('button', { name: '批量标签' }).click();
    await page.getByText('请先勾选客户').waitFor();
    for (const name of ['甲商店', '乙商店']) {
      await page.locator('.arco-table-tr').filter({ hasText: name }).locator('.arco-checkbox').click();
    }
    await page.getByRole('button', { name: '批量标签' }).click();
    const dialog = dialogOf(page, '批量设置客户标签');
    await dialog.getByText('VIP客户').click();
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });

    const node = page.locator('.arco-tree-node').filter({ hasText: 'VIP客户(2)' });
    await node.waitFor();
    await node.click();
    await page.locator('.arco-table-tr').filter({ hasText: '丙商店' }).waitFor({ state: 'detached' });
    assert.equal(await page.locator('.arco-table-tr').filter({ hasText: '甲商店' }).count(), 1);
    await page.locator('.arco-tree-node').filter({ hasText: '全部标签' }).click();
    await page.locator('.arco-table-tr').filter({ hasText: '丙商店' }).waitFor();
  });

  it('refuses an import with an unknown level, then imports and exports the customers', async () => {
    const page = await signedInPage(env, '#/store/index');
    const importOnce = (rows) =>
      importThroughMenu(page, { option: '导入客户数据', title: '导入客户', file: sheetFile('store-template.xlsx', rows) });
    const refused = await importOnce([['', '导入客户甲', '', '', '', '', '四级售价', '', '', '', '']]);
    await refused.getByText('售价等级不符合规则').waitFor();
    await refused.getByRole('button', { name: '取消' }).click();
    await refused.waitFor({ state: 'hidden' });

    const accepted = await importOnce([['C-9001', '导入客户甲', '', '', '', '进口\\华东', '一级售价', '3000', '', '', '停用']]);
    await page.locator('.arco-table-tr').filter({ hasText: '导入客户甲' }).waitFor();
    await accepted.getByRole('button', { name: '确定' }).click();

    const lines = await exportThroughMenu(page, {
      option: '导出全部客户',
      title: '导出客户',
      question: '即将导出客户数据，请确认是否继续？',
    });
    assert.deepEqual(lines[1].slice(0, 3), ['客户编号', '客户名称', '联系人']);
    const imported = lines.find((line) => line[1] === '导入客户甲');
    assert.deepEqual(imported, ['C-9001', '导入客户甲', '', '', '', '进口\\华东', '一级售价', '3000', imported[8], '', '停用']);
  });

  it('creates a supplier, edits it from its name and deletes it', async () => {
    const page = await signedInPage(env, '#/supplier/index');
    await page.getByRole('button', { name: '新增供应商' }).click();
    const dialog = dialogOf(page, '新建供应商');
    await dialog.getByPlaceholder('请输入供应商名称').fill('华南五金');
    await dialog.getByPlaceholder('请填写联系电话').fill('0755-88886666');
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });

    const row = page.locator('.arco-table-tr').filter({ hasText: '华南五金' });
    await row.getByText('华南五金', { exact: true }).click();
    const editor = dialogOf(page, '编辑供应商');
    assert.match(await editor.getByPlaceholder('为空, 系统将自动生成').inputValue(), /^GY\d{6}$/);
    await editor.getByPlaceholder('请填写联系人').fill('李四');
    await editor.getByRole('button', { name: '确定' }).click();
    await editor.waitFor({ state: 'hidden' });
    await row.filter({ hasText: '李四' }).waitFor();

    await row.getByText('更多').click();
    await page.locator('.arco-dropdown-option').filter({ hasText: '删除' }).click();
    await dialogOf(page, '是否确认删除？').getByRole('button', { name: '确定' }).click();
    await row.waitFor({ state: 'detached' });
  });

  it('offers no delete to a member without the supplier delete right', async () => {
    const client = await adminClient(env);
    await succeeded(client, 'supplierv2/index/saveSupplier', { supplierId: '', data: { name: '华东建材' } });
    const member = { username: 'caigou01', password: 'pass123' };
    await addMember(client, member, ['supplier-query', 'supplier-create']);

    const page = await signedInPage(env, '#/supplier/index', member);
    const row = page.locator('.arco-table-tr').filter({ hasText: '华东建材' });
    await row.getByText('更多').click();
    const options = page.locator('.arco-dropdown-option');
    await options.filter({ hasText: '编辑信息' }).waitFor();
    assert.deepEqual(
      (await options.allInnerTexts()).map((text) => text.trim()),
      ['编辑信息'],
    );
  });
  it('fits the customer list into the default window, name and actions in sight', async () => {
    const client = await adminClient(env);
    await client.action('store/index/saveStore', { storeId: '', data: { name: '窗口里的客户', contact: '王五' } });
    const page = await signedInPage(env, '#/store/index');
    await page.setViewportSize({ width: 1280, height: 800 });
    await page.locator('.arco-table-tr').filter({ hasText: '窗口里的客户' }).waitFor();
    const fit = await tableFit(page, ['客户名称', '操作']);
    assert.ok(fit.pageOverflow <= 0, `the page scrolls sideways by ${fit.pageOverflow}px`);
    assert.ok(fit.tableOverflow <= 0, `the table reaches ${fit.tableOverflow}px past the window`);
    assert.deepEqual(fit.shown, ['客户名称', '操作']);
  });
});
