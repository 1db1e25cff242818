import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { waitFor } from '../support/wait.mjs';
import { openSignIn, storedItem } from './client.mjs';

describe('registration', () => {
  const env = useCloudAndBrowser();

  async function openDialog() {
    const page = await openSignIn(env.context, env.cloud.gatewayUrl);
    await page.getByText('还没有账号? 注册一个').click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '账号注册' });
    await dialog.waitFor();
    return { page, dialog };
  }

  it('asks for the agreement before sending anything', async () => {
    const { page, dialog } = await openDialog();
    await dialog.getByText('我已阅读并同意').click();
    let registered = false;
    page.on('request', (r) => (registered ||= (r.postData() ?? '').includes('login/register')));
    await dialog.getByRole('button', { name: '确定' }).click();
    await page.getByText('请同意服务协议和隐私权条款').waitFor();
    assert.equal(registered, false);
  });

  it('registers a company with the SMS code and signs the new user in', async () => {
    const mobile = '13912345678';
    const { page, dialog } = await openDialog();
    await dialog.getByPlaceholder('请输入企业或商户名称').fill('测试商贸');
    await dialog.getByPlaceholder('请输入联系人姓名').fill('张三');
    await dialog.getByPlaceholder('请输入手机号码').fill(mobile);
    await dialog.getByRole('button', { name: '发送短信验证码' }).click();
    await page.getByText('短信验证码发送成功').waitFor();
    await dialog.getByRole('button', { name: /^重新发送\(\d+\)$/ }).waitFor();

    const code = await waitFor('the SMS code the local cloud prints', () => env.cloud.smsCode(mobile));
    await dialog.getByPlaceholder('填入手机验证码').fill(code);
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.getByText('账号注册成功').waitFor();
    const username = (await dialog.getByText(/^登录账号：/).innerText()).replace('登录账号：', '').trim();
    assert.ok(username);
    assert.match(await dialog.getByText(/^绑定手机：/).innerText(), new RegExp(mobile));

    await dialog.getByRole('button', { name: '确定' }).click();
    await page.waitForURL(/#\/home$/);
    const user = JSON.parse(await storedItem(page, 'user'));
    assert.equal(user.companyInfo.name, '测试商贸');
  });

  it('refuses a number that is already registered', async () => {
    const { dialog } = await openDialog();
    await dialog.getByPlaceholder('请输入手机号码').fill('13912345678');
    await dialog.getByPlaceholder('请输入企业或商户名称').click();
    await dialog.getByText('校验失败, 请换一个手机号注册').waitFor();
  });
});
