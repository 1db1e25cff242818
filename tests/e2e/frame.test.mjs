import assert from 'node:assert/strict';
import { beforeEach, describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { openSignIn, signIn } from './client.mjs';

describe('application frame', () => {
  const env = useCloudAndBrowser({ viewport: { width: 1440, height: 900 } });
  let page;

  beforeEach(async () => {
    page = await openSignIn(env.context, env.cloud.gatewayUrl);
    await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
    await page.waitForURL(/#\/home$/);
  });

  const menu = () => page.locator('.app-asider__main');

  it('shows the menus of the administrator route tree, administration at the bottom', async () => {
    for (const title of ['首页', '销售', '进货', '库存', '商品', '往来单位', '财务']) {
      await menu().getByText(title, { exact: true }).waitFor();
    }
    assert.equal(await menu().getByText('系统管理', { exact: true }).count(), 0);
    await page.locator('.app-asider__ends').getByText('系统管理', { exact: true }).waitFor();
    assert.equal(await menu().getByText('个人中心', { exact: true }).count(), 0, 'hidden groups stay out');
  });

  it('opens pages of the tree as tabs and closes them', async () => {
    await menu().getByText('销售', { exact: true }).click();
    await page.waitForURL(/#\/sales\/orders\/ordersCreate$/);
    const tabs = page.locator('.tabs');
    await tabs.getByText('销售开单', { exact: true }).waitFor();
    await page.locator('.app-asider__sub').getByText('销售单', { exact: true }).click();
    await page.waitForURL(/#\/sales\/orders\/ordersList$/);
    await tabs.getByText('销售单', { exact: true }).waitFor();
    assert.deepEqual(await tabs.locator('.arco-tabs-tab-title').allInnerTexts(), ['首页', '销售开单', '销售单']);

    await tabs.locator('.arco-tabs-tab-active .arco-tabs-tab-close-btn').click();
    await page.waitForURL(/#\/sales\/orders\/ordersCreate$/);
    assert.deepEqual(await tabs.locator('.arco-tabs-tab-title').allInnerTexts(), ['首页', '销售开单']);
    assert.equal(await tabs.locator('.arco-tabs-tab').first().locator('.arco-tabs-tab-close-btn').count(), 0, 'home stays');
  });

  it('switches between the three layouts and keeps the choice', async () => {
    await page.getByRole('button', { name: '应用配置' }).click();
    const drawer = page.locator('.arco-drawer');
    await drawer.getByText('混合布局').click();
    await page.locator('.layout-mix').waitFor();
    await drawer.getByText('顶部布局').click();
    await page.locator('.layout-top').waitFor();
    await page.locator('.layout-top__menu').getByText('销售', { exact: true }).waitFor();
    await page.reload();
    await page.locator('.layout-top').waitFor();
    await page.getByRole('button', { name: '应用配置' }).click();
    await drawer.getByText('默认布局').click();
    await page.locator('.layout-default').waitFor();
  });

  it('opens the account page from the user menu and changes the nickname there', async () => {
    await page.getByTestId('user-dropdown').hover();
    await page.getByText('账号信息', { exact: true }).click();
    await page.waitForURL(/#\/user\/account$/);
    const card = page.locator('.user-account');
    await card.getByText(env.cloud.admin.username, { exact: true }).waitFor();
    await card.getByText('更改昵称').click();
    const popover = page.locator('.pv-user-account-popover');
    await popover.locator('input').first().fill('店长');
    await popover.getByRole('button', { name: '确定' }).click();
    await page.getByText('操作成功').waitFor();
    await card.getByText('店长', { exact: true }).waitFor();
    await page.locator('.header-right__nickname').getByText('店长').waitFor();
  });

  it('shows the 403 page where the request layer sends refused memberships, and 404 for pages outside the tree', async () => {
    await page.goto(`${env.cloud.gatewayUrl}/#/result/error/403`);
    await page.getByText('您无权限访问页面').waitFor();
    await page.locator('.layout').waitFor();
    await page.goto(`${env.cloud.gatewayUrl}/#/no/such/page`);
    await page.getByText('当前页面不存在...').waitFor();
  });
});
