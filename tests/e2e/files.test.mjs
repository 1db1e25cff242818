// The cloud client library needs its page list resolved before it loads.
import '../support/register-pages.mjs';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { randomUUID } from 'node:crypto';
import path from 'node:path';
import { describe, it } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { waitFor } from '../support/wait.mjs';
import { openSignIn, signIn } from './client.mjs';
import { useCloudAndBrowser } from './suite.mjs';

// A 1×1 transparent PNG.
const PNG = Buffer.from('iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAQAAAC1HAwCAAAAC0lEQVR42mNkYAAAAAYAAjCB0C8AAAAASUVORK5CYII=', 'base64');

/** Registers a user with a company of their own; answers {username, password}. */
async function registerUser(env, client, mobile) {
  await client.identity.sendSmsCode({ mobile, scene: 'reg-mobile-by-sms', captcha: '' }).catch(async (error) => {
    assert.equal(error.code, 'uni-id-captcha-required');
    const captcha = await client.solveCaptcha('send-sms-code');
    await client.identity.sendSmsCode({ mobile, scene: 'reg-mobile-by-sms', captcha });
  });
  const code = await waitFor('the SMS code', () => env.cloud.smsCode(mobile));
  const answer = await client.action('login/register', {
    companyName: '隔壁商行',
    contact: '李四',
    password: '',
    mobile,
    captcha: '',
    code,
    checked: true,
  });
  assert.equal(answer.code, 0, answer.message);
  return answer.data;
}

/** The administrator's company with three files uploaded through the client library. */
async function uploadSamples(env) {
  const client = await createClient(env.cloud.gatewayUrl, { dataDir: env.cloud.dataDir });
  const { session } = await client.signIn({ username: env.cloud.admin.username, password: env.cloud.admin.password });
  const companyId = session.companyInfo._id;
  const folder = `cloud-file/${companyId}/file/`;
  for (const [name, content] of [
    ['photo.png', PNG],
    ['song.mp3', Buffer.from('ID3')],
    ['notes.txt', Buffer.from('进货清单')],
  ]) {
    const result = await client.cloud.uploadFile({
      filePath: { name, content },
      cloudPath: folder + name,
      cloudPathAsRealPath: true,
    });
    assert.equal(result.success, true, name);
  }
  return { client, companyId };
}

async function signedIn(env, account, hash) {
  const page = await openSignIn(env.context, env.cloud.gatewayUrl);
  await signIn(page, account.username, account.password);
  await page.waitForURL(/#\/home$/);
  await page.goto(`${env.cloud.gatewayUrl}/${hash}`);
  return page;
}

const gatewayCalls = (page) => {
  const calls = [];
  page.on('request', (request) => request.url().endsWith('/client') && calls.push(request.postData() ?? ''));
  return calls;
};

describe('the file library and the menu editor', () => {
  const env = useCloudAndBrowser();
  const shared = {};

  it("lists the company's uploads by type, views, plays and pretends to rename them", async () => {
    const { client, companyId } = await uploadSamples(env);
    shared.companyId = companyId;
    shared.neighbour = await registerUser(env, client, '13500135000');

    const page = await signedIn(env, env.cloud.admin, '#/file');
    const cells = page.locator('.file-grid__cell');
    await page.locator('.file-grid__cell', { hasText: 'notes.txt' }).waitFor();
    assert.equal(await cells.count(), 3);

    const historyLength = await page.evaluate(() => history.length);
    await page.locator('.file-aside .arco-menu-item', { hasText: '图片' }).click();
    await page.waitForURL(/fileType=1/);
    await page.locator('.file-grid__cell', { hasText: 'notes.txt' }).waitFor({ state: 'detached' });
    assert.equal(await cells.count(), 1);
    assert.equal(await page.evaluate(() => history.length), historyLength, 'the type replaces the route');

    await cells.first().click();
    await page.locator('.viewer-canvas img').waitFor();
    await page.keyboard.press('Escape');
    await page.locator('.viewer-container').waitFor({ state: 'detached' });

    await page.locator('.file-main__view').click();
    const row = page.locator('.arco-table-tr', { hasText: 'photo' });
    await row.locator('.arco-tag', { hasText: 'png' }).waitFor();

    await page.locator('.file-aside .arco-menu-item', { hasText: '全部' }).click();
    await page.locator('.arco-table-tr', { hasText: 'song' }).click();
    await page.locator('.file-audio', { hasText: 'song.mp3' }).waitFor();

    await page.locator('.arco-table-tr', { hasText: 'notes' }).locator('.arco-btn').click();
    await page.locator('.gi-option-item', { hasText: '重命名' }).click();
    const dialog = page.locator('.arco-modal', { hasText: '文件名称' });
    assert.equal(await dialog.getByPlaceholder('请输入文件名称').inputValue(), 'notes');
    await dialog.getByRole('button', { name: '确定' }).click();
    await page.getByText('模拟重命名成功').waitFor();

    const other = await env.browser.newContext();
    try {
      const otherPage = await signedIn({ ...env, context: other }, shared.neighbour, '#/file');
      await otherPage.locator('.file-main .arco-empty').waitFor();
      assert.equal(await otherPage.locator('.file-grid__cell').count(), 0);
    } finally {
      await other.close();
    }
  });

  it('shows the menu tree to the administrator only and pretends to save', async () => {
    const page = await signedIn(env, env.cloud.admin, '#/system/menu');
    await page.locator('.arco-table-tr', { hasText: '系统管理' }).waitFor();

    await page.getByRole('button', { name: '查看数据结构' }).click();
    const json = page.locator('.arco-modal', { hasText: '数据结构' });
    // The list as JSON indented by tabs: the first item's fields from the third line.
    const third = json.locator('.cm-content .cm-line').nth(2);
    await third.waitFor();
    assert.match(await third.textContent(), /^\t\t"[A-Za-z]+": /);
    await json.locator('.cm-line', { hasText: '"component": "sales/orders/ordersCreate",' }).waitFor();
    await json.locator('.arco-modal-close-btn').click();

    await page.getByRole('button', { name: '展开/折叠' }).click();
    await page.locator('.arco-table-tr', { hasText: '菜单管理' }).getByText('编辑').click();
    const dialog = page.locator('.arco-modal', { hasText: '编辑菜单' });
    await dialog.locator('.arco-tag', { hasText: 'SystemMenu' }).waitFor();
    const calls = gatewayCalls(page);
    await dialog.getByRole('button', { name: '确定' }).click();
    await page.getByText('模拟保存成功').waitFor();
    assert.deepEqual(
      calls.filter((body) => !body.includes('getMenuList')),
      [],
      'saving calls nothing but the reload of the list',
    );

    // The neighbour joins the administrator's company as a plain member.
    const database = path.join(env.cloud.dataDir, 'cloud.sqlite3');
    execFileSync('sqlite3', [
      database,
      `INSERT INTO members(id, company_id, user_id, name, role, create_time)
         SELECT '${randomUUID()}', '${shared.companyId}', id, '店员', 'user', 1 FROM users WHERE username = '${shared.neighbour.username}';
       UPDATE users SET default_company_id = '${shared.companyId}' WHERE username = '${shared.neighbour.username}';`,
    ]);
    const member = await env.browser.newContext();
    try {
      const memberPage = await signedIn({ ...env, context: member }, shared.neighbour, '#/system/menu');
      await memberPage.locator('.error-page').waitFor();
      assert.equal(await memberPage.getByText('菜单管理').count(), 0);
    } finally {
      await member.close();
    }
  });
});
