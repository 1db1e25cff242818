import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { openSignIn, signIn, storedItem, texts } from './client.mjs';

describe('signing in and out', () => {
  const env = useCloudAndBrowser();

  it('signs the administrator in and loads the session and the company', async () => {
    const page = await openSignIn(env.context, env.cloud.gatewayUrl);
    await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
    await page.getByText('登录成功').waitFor();
    await page.waitForURL(/#\/home$/);
    assert.ok(await storedItem(page, 'uni_id_token'));
    const companyId = await storedItem(page, 'uni_company_id');
    assert.ok(companyId, 'uni_company_id is set');
    const user = JSON.parse(await storedItem(page, 'user'));
    assert.ok(user.userInfo._id, 'the user record is loaded');
    assert.equal(user.companyInfo._id, companyId);
  });

  it('signs out back to the sign-in page and forgets the session', async () => {
    const page = await openSignIn(env.context, env.cloud.gatewayUrl);
    await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
    await page.waitForURL(/#\/home$/);
    await page.getByTestId('user-dropdown').click();
    await page.getByText('退出登录').click();
    await page.getByRole('button', { name: '确定' }).click();
    await page.waitForURL(/#\/login/);
    assert.equal(await storedItem(page, 'uni_id_token'), null);
    const user = JSON.parse(await storedItem(page, 'user'));
    assert.equal(user.userInfo._id, '');
    await page.reload();
    await page.getByPlaceholder(texts.account).waitFor();
    assert.match(page.url(), /#\/login/);
  });
});

describe('signing in again after the session expired', () => {
  const env = useCloudAndBrowser();

  it('loads the new session instead of keeping the old one', async () => {
    const page = await openSignIn(env.context, env.cloud.gatewayUrl);
    await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
    await page.waitForURL(/#\/home$/);
    // The next action answers that the token is invalid: the client goes back to the sign-in page.
    await page.evaluate(() => localStorage.setItem('uni_id_token', 'a-token-the-cloud-never-issued'));
    await page.locator('.header-right__company').click();
    await page.waitForURL(/#\/login/);
    const sessionLoaded = page.waitForRequest((request) => (request.postData() ?? '').includes('user/getUserLoginInfo'));
    await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
    await sessionLoaded;
    await page.waitForURL(/#\/home$/);
    const user = JSON.parse(await storedItem(page, 'user'));
    assert.ok(user.userInfo._id);
    assert.equal(user.companyInfo._id, await storedItem(page, 'uni_company_id'));
  });
});

const DEEP_LINK = '/sales/orders/ordersList';

/** Signs out in a second browser that holds the same session, so the cloud revokes the token. */
async function signOutElsewhere(env, page) {
  const storage = await page.evaluate(() => ({ ...localStorage }));
  const other = await env.browser.newContext();
  try {
    const otherPage = await openSignIn(other, env.cloud.gatewayUrl);
    await otherPage.evaluate((entries) => {
      for (const [key, value] of Object.entries(entries)) localStorage.setItem(key, value);
    }, storage);
    await otherPage.goto(`${env.cloud.gatewayUrl}/#/home`);
    await otherPage.getByTestId('user-dropdown').click();
    await otherPage.getByText('退出登录').click();
    await otherPage.getByRole('button', { name: '确定' }).click();
    await otherPage.waitForURL(/#\/login/);
  } finally {
    await other.close();
  }
}

function replaceToken(page, { expiryPassed }) {
  return page.evaluate((passed) => {
    localStorage.setItem('uni_id_token', 'a-token-the-cloud-never-issued');
    if (passed) localStorage.setItem('uni_id_token_expired', String(Date.now() - 1000));
  }, expiryPassed);
}

describe('reloading a deep link after the cloud forgot the session', () => {
  const env = useCloudAndBrowser();

  const losses = [
    ['signed out from another client', (page) => signOutElsewhere(env, page)],
    ['a token the cloud never issued, its stored expiry still ahead', (page) => replaceToken(page, { expiryPassed: false })],
    ['a token the cloud never issued, its stored expiry passed', (page) => replaceToken(page, { expiryPassed: true })],
  ];

  for (const [loss, loseSession] of losses) {
    it(`${loss}: goes to sign-in with the target and reaches it after signing in again`, async () => {
      let page = await openSignIn(env.context, env.cloud.gatewayUrl);
      await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
      await page.waitForURL(/#\/home$/);
      await loseSession(page);

      // A fresh page load of the deep link, as after a reload.
      await page.close();
      page = await env.context.newPage();
      await page.goto(`${env.cloud.gatewayUrl}/#${DEEP_LINK}?t=1`);
      await page.waitForURL((url) => decodeURIComponent(url.hash) === `#/login?redirect=${DEEP_LINK}`);
      const shown = page.getByText('Token失效, 请重新登录');
      await shown.first().waitFor();
      assert.equal(await shown.count(), 1, 'the lost session is told once');
      assert.equal(await storedItem(page, 'uni_id_token'), null);

      await signIn(page, env.cloud.admin.username, env.cloud.admin.password);
      await page.waitForURL((url) => url.hash === `#${DEEP_LINK}`);
      await page.locator('.tabs').getByText('销售单', { exact: true }).waitFor();
    });
  }
});

describe('failed sign-in', () => {
  const env = useCloudAndBrowser();

  it('shows the error for a wrong password, then asks for the captcha after repeated failures', async () => {
    const page = await openSignIn(env.context, env.cloud.gatewayUrl);
    const captcha = page.getByPlaceholder(texts.captcha, { exact: true });
    await signIn(page, env.cloud.admin.username, 'wrong123');
    await page.getByText('密码错误, 请重新输入').first().waitFor();
    assert.equal(await captcha.count(), 0, 'no captcha after the first failure');
    for (let attempt = 0; attempt < 10 && (await captcha.count()) === 0; attempt += 1) {
      await signIn(page, env.cloud.admin.username, 'wrong123');
      await page
        .getByText(/密码错误, 请重新输入|请输入验证码/)
        .last()
        .waitFor();
    }
    await captcha.waitFor();
    await page.getByText('请输入验证码').first().waitFor();
    await page.locator('.uni-captcha img[src^="data:image/"]').waitFor();
    assert.equal(await storedItem(page, 'uni_id_token'), null);
  });
});
