// The frame's window buttons inside the host: the header drives the frameless
// window through the web client's desktop bridge.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, describe, test } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { build, findWindow, freePort, run, startProcess, stopAll, waitFor, webdriver, xprop } from './desktop.mjs';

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
  let driver;
  let port;
  let session;
  let window;

  const call = (method, path, body) => webdriver(port, method, `/session/${session}${path}`, body);
  const element = async (css) =>
    Object.values(
      await waitFor(css, () =>
        call('POST', '/element', { using: 'css selector', value: css }).then((v) => (v?.error ? null : v)),
      ),
    )[0];
  const click = async (css) => call('POST', `/element/${await element(css)}/click`, {});
  const type = async (css, text) => call('POST', `/element/${await element(css)}/value`, { text });
  const state = async () => xprop(window, '_NET_WM_STATE');

  before(async () => {
    cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
    port = await freePort();
    driver = startProcess('WebKitWebDriver', [`--port=${port}`]);
    await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
    const created = await webdriver(port, 'POST', '/session', {
      capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: `${build}/host/vtrpcapp-automation`, args: [] } } },
    });
    session = created.sessionId;
    assert.ok(session, JSON.stringify(created));
    window = await waitFor('the main window', () => findWindow('VantroV2.0'));
    await type('input[placeholder="登录账号或手机号"]', cloud.admin.username);
    await type('input[placeholder="登录密码"]', cloud.admin.password);
    await click('.login button.arco-btn-primary');
    await element('.layout [aria-label="关闭"]');
  });

  after(async () => {
    if (session) await webdriver(port, 'DELETE', `/session/${session}`).catch(() => null);
    driver?.kill('SIGKILL');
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
    const dialog = await element('.arco-modal');
    const text = await waitFor('the question', () => call('GET', `/element/${dialog}/text`));
    assert.match(text, /关闭提示/);
    assert.match(text, /你正在使用软件，确认关闭嘛？/);
    await click('.arco-modal .arco-btn-primary');
    await waitFor('the window to close', async () => (await findWindow('VantroV2.0')) === null);
  });
});
