// Address recognition in the real window: text cut to the system clipboard
// is read back through the web view's clipboard permission, recognised by
// the parser chunk served from app://, and saved as the customer's fields.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { run, signedInWindow, startProcess, stopAll, waitFor } from './desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const CONTROL = '\uE009';
const PASTED = '张三 13812345678 浙江省杭州市西湖区文三路100号';

before(async () => {
  startProcess('openbox', []);
  await waitFor('the window manager', async () =>
    /_NET_SUPPORTING_WM_CHECK\(WINDOW\)/.test((await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'])).stdout),
  );
});

after(stopAll);

describe('the customer editor in the desktop window', () => {
  let cloud;
  let page;

  before(async () => {
    cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
    page = await signedInWindow(cloud);
  });

  after(async () => {
    await page?.close();
    await cloud?.stop();
  });

  const valueOf = (placeholder) =>
    page.execute(`return document.querySelector('.arco-modal input[placeholder="${placeholder}"]')?.value ?? null`);

  test('"粘贴并识别" fills the fields from the clipboard and saves them', async () => {
    await page.execute(`location.hash = '#/store/index'`);
    await page.click(`//button[normalize-space()='新增客户']`, 'xpath');
    const box = '.arco-modal textarea';
    // Cut, not typed: the recogniser must find the field empty and read the clipboard.
    await page.type(box, PASTED);
    await page.type(box, `${CONTROL}ax${CONTROL}`);
    await waitFor('the cut', async () => (await page.execute(`return document.querySelector('${box}').value`)) === '');

    await page.click(`//button[contains(normalize-space(), '粘贴并识别')]`, 'xpath');
    await waitFor('the recognised telephone', async () => (await valueOf('请填写客户电话')) === '13812345678');
    assert.equal(await valueOf('请输入客户名称'), '张三');
    assert.equal(await valueOf('请填写联系人'), '张三');
    assert.equal(await valueOf('请填写联系地址'), '浙江省 杭州市 西湖区 文三路100号');

    await page.click(`//div[contains(@class, 'arco-modal')]//button[normalize-space()='确定']`, 'xpath');
    await page.element(`//tbody//tr[contains(., '张三')]`, 'xpath');
  });
});
