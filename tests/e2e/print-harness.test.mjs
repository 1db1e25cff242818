import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { rm } from 'node:fs/promises';
import path from 'node:path';
import { after, before, describe, it } from 'node:test';
import { startPrintAssistant } from '../fakes/print-assistant.mjs';
import { startPrintComponent } from '../fakes/print-component.mjs';
import { repoRoot } from '../support/local-cloud.mjs';
import { useCloudAndBrowser } from './suite.mjs';
import { LK_KEY, recordTraffic, signedInPage, usePrintRelay } from './printing.mjs';
import { buildPrintHarness, HARNESS_PATH } from './print-harness/build.mjs';

const TOKEN = JSON.parse(readFileSync(path.join(repoRoot, 'deployment.json'), 'utf8')).print.assistantToken;
const PNG = 'data:image/png;base64,iVBORw0KGgo=';

async function openHarness(env) {
  const page = await signedInPage(env, `${HARNESS_PATH.slice(1)}index.html`);
  await page.waitForFunction(() => window.harness);
  return page;
}

async function choosePrinter(page, name) {
  await page.locator('.pv-printer-selecter .arco-select').first().click();
  await page
    .locator('.arco-select-option')
    .filter({ hasText: new RegExp(`^${name}$`) })
    .click();
}

const chosen = (page, text) => page.getByTestId('chosen').filter({ hasText: text }).waitFor();

describe('printing from a page', () => {
  const relay = usePrintRelay();
  const peers = {};
  before(async () => {
    peers.folder = await buildPrintHarness(process.env.PELOR_WEB_DIST);
    peers.assistant = await startPrintAssistant({
      accessToken: TOKEN,
      printers: {
        '': [{ name: '标签机' }, { name: 'A4激光', isDefault: true }],
        1001: [{ name: '中转打印机', isDefault: true }],
      },
    });
    peers.component = await startPrintComponent({ printers: [{ name: 'KM-118' }, { name: 'CN-200' }], defaultPrinter: 'CN-200' });
  });
  after(async () => {
    await peers.assistant?.stop();
    await peers.component?.stop();
    if (peers.folder) await rm(peers.folder, { recursive: true, force: true });
  });
  const env = useCloudAndBrowser({}, () => ({ ...relay.options(), webDir: peers.folder }));

  it('prints through the assistant: default device, a relayed device number and back, library jobs', async () => {
    const { assistant } = peers;
    const page = await openHarness(env);
    await choosePrinter(page, '默认打印');
    await chosen(page, 'default|A4激光');
    assert.equal(assistant.connections.at(-1).token, `${TOKEN}-`);

    const devicesOf = (id) =>
      page.evaluate(async (printerId) => {
        const driver = await window.harness.hook.getInsPrinter(printerId);
        return (await driver.getDevices(true)).map((device) => device.name);
      }, id);
    await page.evaluate(() =>
      window.harness.store.printers.push({
        _id: 'relay-1001',
        name: '中转',
        type: 'cloud-trans',
        serverUrl: 'ws://localhost:17521',
        deviceId: '1001',
      }),
    );
    assert.deepEqual(await devicesOf('relay-1001'), ['中转打印机']);
    assert.equal(assistant.connections.at(-1).token, `${TOKEN}-1001`);
    assert.deepEqual(await devicesOf('default'), ['标签机', 'A4激光']);
    assert.equal(assistant.connections.at(-1).token, `${TOKEN}-`);

    const printJob = () =>
      page.evaluate(async () => {
        const { hiprint } = await window.harness.loadPrintLibrary();
        hiprint.init();
        const text = {
          options: { left: 10, top: 10, width: 120, height: 20, title: '销售单' },
          printElementType: { type: 'text' },
        };
        const template = new hiprint.PrintTemplate({
          template: { panels: [{ index: 0, width: 210, height: 297, printElements: [text] }] },
        });
        const outcome = new Promise((resolve) => {
          template.on('printSuccess', (answer) => resolve({ success: answer.templateId === template.id }));
          template.on('printError', (answer) => resolve({ error: answer.msg }));
        });
        template.print2({}, { printer: 'A4激光', title: '销售单' });
        return outcome;
      });
    assert.deepEqual(await printJob(), { success: true });
    const job = assistant.jobs.at(-1);
    assert.equal(job.device, '');
    assert.equal(job.printer, 'A4激光');
    const stylesheet = readFileSync(path.join(process.env.PELOR_WEB_DIST, 'static/css/print-lock.css'), 'utf8');
    assert.ok(
      job.html.startsWith(`<style rel="stylesheet" type="text/css">${stylesheet}</style>`),
      'the stylesheet travels inline',
    );
    assert.match(job.html, /销售单/);

    assistant.failNextJob('打印机缺纸');
    assert.deepEqual(await printJob(), { error: '打印机缺纸' });
  });

  it('reports a stopped assistant with the failure dialog', async () => {
    await peers.assistant.stop();
    try {
      const page = await openHarness(env);
      await choosePrinter(page, '默认打印');
      const dialog = page.locator('.arco-modal').filter({ hasText: '连接失败' });
      await dialog.getByText('连接【默认打印】打印机失败！').waitFor();
      await chosen(page, /^default\|$/);
    } finally {
      await peers.assistant.restart();
    }
  });

  it('prints through the component: devices, PDF, waybills with progress, a refusal, after a lost connection', async () => {
    const { component } = peers;
    const page = await openHarness(env);
    await choosePrinter(page, '菜鸟打印');
    await chosen(page, 'cainiao-default|CN-200');

    const print = (operation, data) =>
      page.evaluate(
        async ({ operation, data }) => {
          const driver = await window.harness.hook.getInsPrinter('cainiao-default');
          window.cainiao = driver;
          window.notices ??= [];
          try {
            return await driver[operation](data, { printer: 'KM-118' }, (notice) => window.notices.push(notice));
          } catch (error) {
            return { error: error.message };
          }
        },
        { operation, data },
      );
    const lastTask = () => component.commands.filter((command) => command.cmd === 'print').at(-1).task;

    assert.equal(await print('doPrintPdf', { url: 'https://files.example/invoice.pdf' }), true);
    assert.equal(lastTask().printType, 'dirctPrint');
    assert.equal(typeof lastTask().documents[0].documentID, 'number');

    const waybills = ['SF1001', 'SF1002'].map((waybillCode) => ({
      waybillCode,
      printData: { data: { code: waybillCode }, templateURL: 'https://files.example/sf.xml' },
    }));
    assert.equal(await print('doPrintWaybill', waybills), true);
    assert.deepEqual(
      lastTask().documents.map((document) => [document.documentID, document.contents[0].signature]),
      [
        ['SF1001', ''],
        ['SF1002', ''],
      ],
    );
    assert.equal(lastTask().printer, 'KM-118');
    await page.waitForFunction(() => window.notices.map((notice) => notice.status).join() === 'rendered,printed');

    component.answerPrintWith({ status: 'failed', msg: '缺纸' });
    assert.deepEqual(await print('doPrintPdf', { url: 'https://files.example/invoice.pdf' }), { error: '缺纸' });
    component.answerPrintWith({ status: 'success' });

    component.closeConnections();
    await page.waitForFunction(() => !window.cainiao.isConnected);
    const sent = component.commands.length;
    assert.equal(await print('doPrintPdf', { url: 'https://files.example/again.pdf' }), true);
    assert.equal(component.commands.length, sent + 1, 'the job waited for the new connection and went once');
  });

  it('prints through the cloud printers with the stored key, which never reaches the page', async () => {
    const page = await openHarness(env);
    await page.evaluate(() => window.harness.printerApi.getPrinterVerifyCode({ data: { deviceId: 'CN9' } }));
    const form = { serverUrl: '', deviceKey: '', verifyCode: '', remark: '', state: 1 };
    await page.evaluate(
      async ({ form, code, key }) => {
        const { printerApi } = window.harness;
        await printerApi.savePrinter({
          data: { ...form, name: '云盒', type: 'cn-cloud-print', deviceId: 'CN9', verifyCode: code },
          id: '',
        });
        await printerApi.savePrinter({
          data: { ...form, name: '链科', type: 'lk-cloud-print', deviceId: 'LK1', deviceKey: key },
          id: '',
        });
      },
      { form, code: relay.fake.codes.get('CN9'), key: LK_KEY },
    );

    await page.reload();
    await page.waitForFunction(() => window.harness);
    const traffic = recordTraffic(page);
    const printCalls = [];
    const isPrintCall = (request) => (request.postData() ?? '').includes('doPrint');
    page.on('request', (request) => isPrintCall(request) && printCalls.push('sent'));
    // An answer is seen before the page reads it, so the list is complete when the printing ends.
    page.on('response', (response) => isPrintCall(response.request()) && printCalls.push('answered'));
    await page.evaluate(() => window.harness.hook.reloadPrinter());
    const idOf = (name) =>
      page.evaluate((wanted) => window.harness.store.printers.find((printer) => printer.name === wanted)._id, name);
    const [cnId, lkId] = [await idOf('云盒'), await idOf('链科')];

    const before = relay.fake.tasks.length;
    await page.evaluate(
      async ({ id, png }) => (await window.harness.hook.getInsPrinter(id)).doPrintImage({ dataUrl: png }, { deviceId: 'CN9' }),
      { id: cnId, png: PNG },
    );
    assert.deepEqual(
      relay.fake.tasks
        .slice(before)
        .map(({ kind, deviceId, task }) => [kind, deviceId, task.printType, task.documents[0].content]),
      [['cn-cloud-print', 'CN9', 'imagePrint', 'iVBORw0KGgo=']],
    );

    await choosePrinter(page, '链科');
    await chosen(page, `${lkId}|前台`);
    printCalls.length = 0;
    await page.evaluate(
      async ({ id, png }) => {
        const driver = await window.harness.hook.getInsPrinter(id);
        const options = { deviceId: '前台', devicePort: 1, driverName: 'ESC' };
        await Promise.all([1, 2, 3].map(() => driver.doPrintImage({ dataUrl: png }, options)));
      },
      { id: lkId, png: PNG },
    );
    const pages = relay.fake.tasks.slice(before + 1);
    assert.equal(pages.length, 3);
    assert.ok(
      pages.every((sent) => sent.deviceKey === LK_KEY && sent.deviceId === 'LK1'),
      'the cloud adds the stored key',
    );
    assert.deepEqual(printCalls, ['sent', 'answered', 'sent', 'answered', 'sent', 'answered'], 'one page at a time');

    const stored = await page.evaluate(() => JSON.stringify({ ...localStorage }));
    for (const text of [...traffic.sent, ...traffic.received, stored])
      assert.ok(!text.includes(LK_KEY), 'the key stays in the cloud');
  });
});
