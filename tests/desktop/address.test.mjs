// Address recognition in the real window: text cut to the system clipboard
// is read back through the web view's clipboard permission, recognised by
// the parser chunk served from app://, and saved as the customer's fields.
// The permission goes to the window's own pages only.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { after, before, describe, test } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { run, signedInWindow, startProcess, stopAll, waitFor } from './desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const CONTROL = '\uE009';
const PASTED = '张三 13812345678 浙江省杭州市西湖区文三路100号';

// A box to cut text from and a button that reads the clipboard, the same on
// any page, above whatever the page shows.
const PROBE_MARKUP =
  '<div style="position: fixed; top: 0; left: 0; z-index: 100000; background: #fff">' +
  '<textarea id="probe-box"></textarea><button id="probe-read">读取</button></div>';
const PROBE_SCRIPT = `document.querySelector('#probe-read').addEventListener('click', () =>
  navigator.clipboard.readText().then(
    (text) => (document.body.dataset.clipboard = 'read:' + text),
    (error) => (document.body.dataset.clipboard = 'refused:' + error.name),
  ));`;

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

  describe('the clipboard permission', () => {
    let server;
    let outside;

    before(async () => {
      server = http.createServer((_request, response) => {
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(`<!doctype html><body>${PROBE_MARKUP}<script>${PROBE_SCRIPT}</script></body>`);
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
      outside = `http://127.0.0.1:${server.address().port}/`;
    });

    after(() => server?.close());

    const open = async (url) => {
      await page.call('POST', '/url', { url });
      await waitFor(url, async () => (await page.execute('return document.readyState')) === 'complete');
    };
    const addProbe = () =>
      page.execute(`document.body.insertAdjacentHTML('beforeend', ${JSON.stringify(PROBE_MARKUP)}); ${PROBE_SCRIPT}`);
    const cut = async (text) => {
      await page.type('#probe-box', text);
      await page.type('#probe-box', `${CONTROL}ax${CONTROL}`);
      await waitFor('the cut', async () => (await page.execute(`return document.querySelector('#probe-box').value`)) === '');
    };
    const readByClick = async () => {
      await page.execute('delete document.body.dataset.clipboard');
      const clicked = await page.click('#probe-read');
      if (clicked?.error) throw new Error(`the click: ${clicked.message}`);
      return waitFor('the clipboard read', () => page.execute('return document.body.dataset.clipboard ?? null'));
    };

    test('is refused to a page of another origin and granted to the window’s own pages', async () => {
      const own = await page.call('GET', '/url');
      await addProbe();
      await cut('本窗口的文字');

      await open(outside);
      assert.equal(await readByClick(), 'refused:NotAllowedError');
      await cut('别处的文字');

      await open(own);
      await page.element('.layout [aria-label="关闭"]');
      await addProbe();
      assert.equal(await readByClick(), 'read:别处的文字');
    });
  });
});
