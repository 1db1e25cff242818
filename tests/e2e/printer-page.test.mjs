import assert from 'node:assert/strict';
import { describe, it } from 'node:test';
import { useCloudAndBrowser } from './suite.mjs';
import { recordTraffic, signedInPage, usePrintRelay } from './printing.mjs';

const DEVICE = 'IMEI-861';

describe('the printer page', () => {
  const relay = usePrintRelay();
  const env = useCloudAndBrowser({}, () => relay.options());

  it('binds a cn cloud printer with its printed code, edits it without one, shows no secret, deletes it', async () => {
    const page = await signedInPage(env, '#/system/printer/index');
    const traffic = recordTraffic(page);
    await page.getByRole('button', { name: '新增', exact: true }).click();
    const dialog = page.locator('.arco-modal').filter({ hasText: '新增打印机' });
    await dialog.getByPlaceholder('填写打印机名称').fill('前台云盒');
    await dialog
      .locator('.arco-select-view')
      .filter({ has: page.getByPlaceholder('选择服务类型') })
      .click();
    await page
      .locator('.arco-select-option')
      .filter({ hasText: /^菜鸟云打印$/ })
      .click();
    await dialog.getByPlaceholder('填写云打印机IEMI号').fill(DEVICE);
    await dialog.getByText('获取验证码').click();
    await page.getByText('验证码已发送').waitFor();
    const code = relay.fake.codes.get(DEVICE);
    assert.ok(code, 'the relay printed a code');

    await dialog.getByPlaceholder('填写云打印机验证码').fill(code === '999999' ? '999998' : '999999');
    await dialog.getByRole('button', { name: '确定' }).click();
    await page.getByText('验证码错误').waitFor();
    assert.ok(await dialog.isVisible(), 'a refused code keeps the form open');

    await dialog.getByPlaceholder('填写云打印机验证码').fill(code);
    await dialog.getByRole('button', { name: '确定' }).click();
    await dialog.waitFor({ state: 'hidden' });
    const row = page.locator('.arco-table-tr').filter({ hasText: '前台云盒' });
    await row.waitFor();

    await row.getByText('编辑').click();
    const editor = page.locator('.arco-modal').filter({ hasText: '编辑打印机' });
    assert.equal(await editor.getByPlaceholder('填写云打印机验证码').inputValue(), '');
    await editor.getByPlaceholder('填写备注').fill('收银台旁');
    await editor.getByRole('button', { name: '确定' }).click();
    await editor.waitFor({ state: 'hidden' });
    await row.filter({ hasText: '收银台旁' }).waitFor();
    assert.equal(relay.fake.calls.filter((call) => call.operation === 'bind').length, 2, 'the edit needed no new code');

    await row.getByText('详情>').click();
    const detail = page.locator('.printer-detail');
    await detail.filter({ hasText: '"online": true' }).waitFor();
    assert.doesNotMatch(await detail.innerText(), /deviceKey|verifyCode/);
    await page.locator('.arco-modal').filter({ has: detail }).getByRole('button', { name: '确定' }).click();

    await row.getByText('删除').click();
    await page.locator('.arco-modal').filter({ hasText: '确定删除该打印吗?' }).getByRole('button', { name: '确定' }).click();
    await row.waitFor({ state: 'detached' });
    assert.ok(
      traffic.received.some((text) => text.includes(DEVICE)),
      'the answers were recorded',
    );
    assert.ok(
      traffic.received.every((text) => !text.includes(`"${code}"`) && !text.includes('verifyCode')),
      'no answer holds the code',
    );
  });
});
