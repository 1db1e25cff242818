import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startLogistics } from '../fakes/logistics.mjs';
import { recordTraffic, signedInPage } from './printing.mjs';
import { useCloudAndBrowser } from './suite.mjs';

const TOKEN = 'e2e-cn-token-4711';
const APP_KEY = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8')).cainiao.appKey;

/** The logistics fake for the suite's cloud, with its key in a file. */
function useLogistics() {
  const logistics = { options: () => ({ logisticsUrl: logistics.fake.url, logisticsKeyFile: logistics.keyFile }) };
  before(async () => {
    const key = 'e2e-logistics-key';
    logistics.folder = await mkdtemp(path.join(tmpdir(), 'pelor-logistics-'));
    logistics.keyFile = path.join(logistics.folder, 'key');
    await writeFile(logistics.keyFile, key, { mode: 0o600 });
    logistics.fake = await startLogistics({ key });
  });
  after(async () => {
    await logistics.fake?.stop();
    if (logistics.folder) await rm(logistics.folder, { recursive: true, force: true });
  });
  return logistics;
}

describe('the delivery settings', () => {
  const logistics = useLogistics();
  const env = useCloudAndBrowser({}, () => logistics.options());

  it('keep a saved token out of every answer, keep it when saved empty, and bind one from the callback', async () => {
    const page = await signedInPage(env, '#/extends/applySet/deliver');
    const traffic = recordTraffic(page);
    const token = page.getByPlaceholder('请填写菜鸟平台授权Token');
    await token.fill(TOKEN);
    await page.getByRole('button', { name: '保存配置' }).click();
    await page.getByText('保存成功').waitFor();

    await page.reload();
    await token.waitFor();
    assert.equal(await token.inputValue(), '');
    await page.getByRole('button', { name: '保存配置' }).click();
    await page.getByText('保存成功').last().waitFor();
    assert.ok(!traffic.received.some((text) => String(text).includes(TOKEN)), 'no answer holds the token');

    const alerted = new Promise((resolve) =>
      page.once('dialog', async (dialog) => {
        resolve(dialog.message());
        await dialog.accept();
      }),
    );
    await page.goto(`${env.cloud.gatewayUrl}/?from=cainiaoAuth&appkey=${APP_KEY}&accessCode=AC9&ext=deliver`);
    assert.equal(await alerted, '菜鸟应用授权成功，关闭提示后，请刷新页面');
    assert.deepEqual(
      logistics.fake.calls.filter((call) => call.operation === 'token').map((call) => call.body.accessCode),
      ['AC9'],
    );
  });
});
