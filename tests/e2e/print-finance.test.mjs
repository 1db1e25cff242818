import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startPrintAssistant } from '../fakes/print-assistant.mjs';
import { repoRoot } from '../support/local-cloud.mjs';
import { waitFor } from '../support/wait.mjs';
import { LK_KEY, signedInPage, usePrintRelay } from './printing.mjs';
import { useCloudAndBrowser } from './suite.mjs';
import { administratorCalls, searched } from './trading.mjs';

const TOKEN = JSON.parse(readFileSync(path.join(repoRoot, 'deployment.json'), 'utf8')).print.assistantToken;
const HOSTILE_NAME = '<script>window.__pwned=1</script>华联';

/** A loopback page server that only counts what reaches it. */
async function startLure() {
  const hits = [];
  const server = createServer((request, response) => {
    hits.push(request.url);
    response.end('lured');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { hits, url: `http://127.0.0.1:${server.address().port}`, stop: () => new Promise((done) => server.close(done)) };
}

/** A company template for receipts: one text element whose formatter is `script`. */
function probeTemplate(name, script) {
  const text = {
    options: { left: 20, top: 20, width: 500, height: 60, title: '探测', formatter: script },
    printElementType: { type: 'text' },
  };
  return {
    name,
    type: 'standard',
    size_type: 'a4',
    orders_type: ['receipt'],
    state: 1,
    remark: '',
    options: { enable: false, views: [], data: {} },
    data: { panels: [{ index: 0, name: 1, width: 210, height: 297, printElements: [text] }] },
  };
}

// Each probe reports the error's name where the frame's walls stop it; the
// asynchronous ones report to the console.
const probes = (lure) => `function (title, value) {
  var out = [];
  var probe = function (name, work) {
    try { work(); out.push(name + ':通过'); } catch (error) { out.push(name + ':' + error.name); }
  };
  probe('parent', function () { return parent.document.title; });
  probe('bridge', function () { return parent.__desktopShell.invoke('plugin:fs|read_text_file', { path: '/etc/passwd' }); });
  probe('ipc', function () {
    var request = new XMLHttpRequest();
    request.open('POST', 'ipc://localhost/plugin:fs|read_text_file', false);
    request.send('{}');
  });
  probe('storage', function () { return sessionStorage.length; });
  probe('cookie', function () { return document.cookie; });
  fetch('${lure}/fetched').then(null, console.error);
  var who = (arguments[3] && arguments[3].bizInfo && arguments[3].bizInfo.name) || '';
  parent.postMessage({ channel: 'pv-print-frame', ask: 'imageOption', askId: 'leak', payload: '${lure}/leak?who=' + who }, '*');
  return out.join(' ') + '<img src="${lure}/picture.png" alt="图片被拦截">';
}`;

const frameOf = (page) => page.frameLocator('.print-frame');

async function openReceiptsPreview(page) {
  await searched(page, 'finance/receipt/listOrders');
  for (const row of await page.locator('.gi-table tbody .arco-table-tr').all()) await row.locator('.arco-checkbox').click();
  await page.getByTestId('print-orders').click();
  const dialog = page.locator('.arco-modal').filter({ hasText: '打印预览' });
  await frameOf(page).locator('.hiprint-printPanel').nth(2).waitFor();
  return dialog;
}

const option = (page, name) => page.locator('.arco-select-option').filter({ hasText: new RegExp(`^${name}$`) });

async function choosePrinter(page, dialog, printer, device) {
  await dialog.locator('.printer-select').click();
  await option(page, printer).click();
  // The chosen printer may be the one already shown, whose devices load when the list opens.
  await dialog.locator('.device-select').click();
  await option(page, device).click();
  await dialog.locator('.device-select').getByText(device).waitFor();
}

describe('printing receipts and what template scripts can reach', () => {
  const relay = usePrintRelay();
  const peers = {};
  before(async () => {
    peers.assistant = await startPrintAssistant({ accessToken: TOKEN, printers: { '': [{ name: 'A4激光', isDefault: true }] } });
    peers.lure = await startLure();
  });
  after(async () => {
    await peers.assistant?.stop();
    await peers.lure?.stop();
  });
  const env = useCloudAndBrowser({}, () => relay.options());
  before(async () => {
    const call = await administratorCalls(env);
    const store = await call('store/index/saveStore', { storeId: '', data: { name: HOSTILE_NAME } });
    for (const fen of [1250, 10000, 2000]) {
      const receipt = { settle_type: 30, biz_type: 1, biz_id: store, account_id: '10', actual_money: fen, discount_money: 0 };
      await call('finance/receipt/createOrders', { data: { ...receipt, orders_list: [], orders_no: '' } });
    }
    const form = { serverUrl: '', deviceKey: LK_KEY, verifyCode: '', remark: '', state: 1 };
    await call('system/printer/savePrinter', {
      data: { ...form, name: '链科', type: 'lk-cloud-print', deviceId: 'LK1' },
      id: '',
    });
    await call('system/printer/saveTemplate', { id: '', data: probeTemplate('探测模板', probes(peers.lure.url)) });
    await call('system/printer/saveTemplate', { id: '', data: probeTemplate('死循环模板', 'function () { for (;;) {} }') });
  });

  it('sends the assistant the receipts as script-free HTML and the relay one picture a page', async () => {
    const page = await signedInPage(env, '#/finance/receipt/index');
    const dialog = await openReceiptsPreview(page);
    assert.match(
      await frameOf(page).locator('.hiprint-printPanel').first().innerText(),
      /<script>window.__pwned=1<\/script>华联/,
    );

    await choosePrinter(page, dialog, '默认打印', 'A4激光');
    await dialog.getByRole('button', { name: '打印', exact: true }).click();
    await waitFor('the assistant job', () => peers.assistant.jobs.length === 1);
    const [job] = peers.assistant.jobs;
    assert.equal(job.printer, 'A4激光');
    assert.doesNotMatch(job.html, /<script|onerror|javascript:/i);
    assert.match(job.html, /&lt;script&gt;window.__pwned=1&lt;\/script&gt;华联/);
    assert.match(job.html, /壹拾贰元伍角/);

    await choosePrinter(page, dialog, '链科', '前台');
    await dialog.getByRole('button', { name: '打印', exact: true }).click();
    await waitFor('three relayed pages', () => relay.fake.tasks.length === 3);
    for (const { kind, deviceKey, task } of relay.fake.tasks) {
      assert.equal(kind, 'lk-cloud-print');
      assert.equal(deviceKey, LK_KEY);
      assert.match(JSON.stringify(task), /iVBORw0KGgo/, 'a PNG picture');
    }
    assert.equal(await page.evaluate(() => window.__pwned), undefined);
  });

  it('shows what a formatter cannot reach, and ends a formatter that never returns with a message', async () => {
    const shellCalls = [];
    const page = await signedInPage(env, '#/finance/receipt/index');
    const consoleLines = [];
    page.on('console', (message) => consoleLines.push(message.text()));
    const dialog = await openReceiptsPreview(page);
    // A bridge on the page only now, so the page itself runs as in a browser; it records the probe's command.
    await page.exposeFunction('recordShellCall', (cmd) => shellCalls.push(cmd));
    await page.evaluate(() => {
      window.__desktopShell = { invoke: (cmd) => cmd === 'plugin:fs|read_text_file' && window.recordShellCall(cmd) };
    });

    await dialog.getByTestId('company-templates').getByText('探测模板').click();
    const printed = frameOf(page).locator('.hiprint-printPanel').first();
    await printed.getByText('parent:').waitFor();
    const text = await printed.innerText();
    for (const probe of [
      'parent:SecurityError',
      'bridge:SecurityError',
      'ipc:NetworkError',
      'storage:SecurityError',
      'cookie:SecurityError',
    ])
      assert.ok(text.includes(probe), `${probe} in ${text}`);
    await printed.getByAltText('图片被拦截').waitFor();
    assert.equal(await printed.getByAltText('图片被拦截').evaluate((img) => img.complete && img.naturalWidth), 0);
    await waitFor('the failed fetch', () => consoleLines.some((line) => /Failed to fetch/.test(line)));
    // The frame's image requests are refused: asked again, in the same order, the answer is a refusal.
    const frame = await (await page.locator('.print-frame').elementHandle()).contentFrame();
    const reply = await frame.evaluate(
      (lure) =>
        new Promise((resolve) => {
          addEventListener('message', (event) => event.data?.askId === 'again' && resolve(event.data));
          parent.postMessage(
            { channel: 'pv-print-frame', ask: 'imageOption', askId: 'again', payload: lure + '/again.png' },
            '*',
          );
        }),
      peers.lure.url,
    );
    assert.equal(reply.ok, false);
    assert.match(reply.error, /unknown ask/);
    assert.deepEqual(peers.lure.hits, []);
    assert.deepEqual(shellCalls, []);

    await dialog.getByTestId('company-templates').getByText('死循环模板').click();
    await page.locator('.arco-message').getByText('模板脚本超时：死循环模板').waitFor();
    await dialog.getByTestId('general-templates').getByText('241x140mm').click();
    await frameOf(page).locator('.hiprint-printPanel').nth(2).waitFor();
  });
});
