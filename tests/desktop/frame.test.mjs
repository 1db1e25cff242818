// The frame's window buttons inside the host: the header drives the frameless
// window through the web client's desktop bridge.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { findWindow, run, signedInWindow, startProcess, stopAll, waitFor, xprop } from './desktop.mjs';

const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));

before(async () => {
  startProcess('openbox', []);
  await waitFor('the window manager', async () =>
    /_NET_SUPPORTING_WM_CHECK\(WINDOW\)/.test((await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'])).stdout),
  );
});

after(stopAll);

describe('window buttons of the frame', () => {
  let cloud;
  let page;
  let window;

  const click = (css) => page.click(css);
  const state = async () => xprop(window, '_NET_WM_STATE');

  before(async () => {
    cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
    page = await signedInWindow(cloud);
    window = await waitFor('the main window', () => findWindow('VantroV2.0'));
  });

  after(async () => {
    await page?.close();
    await cloud?.stop();
  });

  test('full-screen toggles the maximised window', async () => {
    await click('[aria-label="全屏切换"]');
    await waitFor('maximised', async () => /_NET_WM_STATE_MAXIMIZED_VERT/.test(await state()));
    await click('[aria-label="全屏切换"]');
    await waitFor('restored', async () => !/_NET_WM_STATE_MAXIMIZED_VERT/.test(await state()));
  });

  test('minimise hides the window', async () => {
    await click('[aria-label="最小化"]');
    await waitFor('minimised', async () => /_NET_WM_STATE_HIDDEN/.test(await state()));
    await run('xdotool', ['windowactivate', '--sync', window]);
    await waitFor('shown again', async () => !/_NET_WM_STATE_HIDDEN/.test(await state()));
  });

  test('close asks first, then closes the window', async () => {
    await click('[aria-label="关闭"]');
    const dialog = await page.element('.arco-modal');
    const text = await waitFor('the question', () => page.call('GET', `/element/${dialog}/text`));
    assert.match(text, /关闭提示/);
    assert.match(text, /你正在使用软件，确认关闭嘛？/);
    await click('.arco-modal .arco-btn-primary');
    await waitFor('the window to close', async () => (await findWindow('VantroV2.0')) === null);
  });
});
