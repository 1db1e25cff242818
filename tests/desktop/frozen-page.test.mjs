// A page busy in script past every guard: the host asks the user before
// anything reloads, and only a chosen reload restarts the client.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import {
  build,
  findWindow,
  geometry,
  hostInstances,
  quitInstance,
  openPage,
  run,
  useWindowManager,
  waitFor,
} from './desktop.mjs';

const QUESTION = '页面无响应';
const TEMPLATE_ID = 'c'.repeat(24);
// A freeze starts a moment after the script that injects it has answered the
// driver, whose answer would otherwise wait for the page.
const FREEZE_DELAY_MS = 1000;
// The question is awaited this long; a timed freeze lasts twice as long, so
// the page is still frozen when the question is answered, however slowly.
const QUESTION_WAIT_MS = 60_000;
const FREEZE_MS = 2 * QUESTION_WAIT_MS;

useWindowManager();

const STORAGE = `${process.env.HOME}/.local/share/com.ovtk.vtrpcapp/webview/localstorage/app_localhost_0.localstorage`;

// An item of the app page's local storage as written to disk, null when absent.
async function storedItem(key) {
  const { ok, stdout } = await run('sqlite3', ['-readonly', STORAGE, `select hex(value) from ItemTable where key = '${key}'`]);
  if (!ok) return undefined;
  return stdout.trim() ? Buffer.from(stdout.trim(), 'hex').toString('utf16le') : null;
}

// Clicks a button of the question: 等待 fills its left half, 重新加载 its right.
async function answer(dialog, button) {
  const box = await geometry(dialog);
  const x = box.x + Math.round(box.width * (button === '等待' ? 0.25 : 0.75));
  const y = box.y + box.height - 12;
  await run('xdotool', ['mousemove', String(x), String(y), 'click', '1']);
  await waitFor('the question to close', async () => (await findWindow(QUESTION)) === null);
}

describe('a frozen page in the main window', () => {
  let page;

  // The client reads its local storage as it starts: a freeze is injected
  // only once it has started and the page answers again.
  before(async () => {
    page = await openPage(`${build}/host/vtrpcapp-automation`);
    await waitFor('the client to mount', () =>
      page.execute(`arguments[0](performance.getEntriesByName('client-mounted').length > 0)`),
    );
    await waitFor('no question', async () => (await findWindow(QUESTION)) === null);
  });

  after(() => page?.close());

  test('asks after a long silence; waiting keeps the page as it was', async () => {
    await page.execute(`window.__beforeFreeze = 'kept';
      setTimeout(() => { const end = Date.now() + ${FREEZE_MS}; while (Date.now() < end); }, ${FREEZE_DELAY_MS});
      arguments[0](true);`);
    const frozen = Date.now();
    const dialog = await waitFor('the question', () => findWindow(QUESTION), QUESTION_WAIT_MS);
    const silence = Date.now() - frozen;
    assert.ok(silence >= 14000, `asked after ${silence} ms of silence`);
    await answer(dialog, '等待');
    // The page answers again once its loop ends; nothing reloaded it meanwhile,
    // and a question asked again during the long freeze goes once it answers.
    assert.equal(await page.execute('arguments[0](window.__beforeFreeze)'), 'kept');
    await waitFor('no question', async () => (await findWindow(QUESTION)) === null);
  });

  // The reload ends the driver's session with the page, so the reloaded
  // client is seen through the local storage it keeps on disk.
  test('reload ends the frozen page and the client starts with the kind on its built-in layout', async () => {
    await page.execute(`localStorage.setItem('printer', JSON.stringify({ useTemplates: {
        sales: { _id: '${TEMPLATE_ID}', name: '死循环模板', orders_type: ['sales'] },
        receipt: { _id: '${'d'.repeat(24)}', name: '收据', orders_type: ['receipt'] } } }));
      localStorage.setItem('printRendering', JSON.stringify({ templateId: '${TEMPLATE_ID}', name: '死循环模板', kind: 'sales' }));
      arguments[0](true);`);
    await waitFor('the marker on disk', async () => (await storedItem('printRendering'))?.includes(TEMPLATE_ID));
    const [instance] = await hostInstances();
    await page.execute(`setTimeout(() => { for (;;); }, ${FREEZE_DELAY_MS}); arguments[0](true);`);
    const dialog = await waitFor('the question', () => findWindow(QUESTION), QUESTION_WAIT_MS);
    await answer(dialog, '重新加载');
    const kept = await waitFor('the reloaded client to drop the template', async () => {
      const printer = await storedItem('printer');
      return (await storedItem('printRendering')) === null && printer && !printer.includes(TEMPLATE_ID) && printer;
    });
    assert.deepEqual(Object.keys(JSON.parse(kept).useTemplates), ['receipt']);
    assert.ok(await findWindow('VantroV2.0'));
    await quitInstance(instance);
  });
});
