// The frame's window buttons inside the host: the header drives the frameless
// window through the web client's desktop bridge.
import assert from 'node:assert/strict';
import { before, describe, test } from 'node:test';
import { findWindow, run, useSignedInWindow, useWindowManager, waitFor, xprop } from './desktop.mjs';

useWindowManager();

describe('window buttons of the frame', () => {
  const signedIn = useSignedInWindow();
  let window;

  const click = (css) => signedIn.page.click(css);
  const state = async () => xprop(window, '_NET_WM_STATE');

  before(async () => {
    window = await waitFor('the main window', () => findWindow('VantroV2.0'));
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
    const dialog = await signedIn.page.element('.arco-modal');
    const text = await waitFor('the question', () => signedIn.page.call('GET', `/element/${dialog}/text`));
    assert.match(text, /关闭提示/);
    assert.match(text, /你正在使用软件，确认关闭嘛？/);
    await click('.arco-modal .arco-btn-primary');
    await waitFor('the window to close', async () => (await findWindow('VantroV2.0')) === null);
  });
});
