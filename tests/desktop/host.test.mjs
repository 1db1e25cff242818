import assert from 'node:assert/strict';
import { mkdirSync, mkdtempSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import http from 'node:http';
import https from 'node:https';
import { after, before, describe, test } from 'node:test';

import {
  artifacts,
  build,
  findWindow,
  gdbusCall,
  geometry,
  hostInstances,
  menuItemId,
  notificationCount,
  openPage,
  quitInstance,
  run,
  startHost,
  trayName,
  useWindowManager,
  waitFor,
  xprop,
} from './desktop.mjs';

const title = 'VantroV2.0';

useWindowManager();

describe('the shipped host', () => {
  let host;
  let window;

  before(async () => {
    host = startHost('vtrpcapp');
    window = await waitFor('the main window', () => findWindow(title));
  });

  after(() => host.child.kill('SIGKILL'));

  test('shows the start-up notification', async () => {
    await waitFor('the notification', async () => (await notificationCount()) > 0);
    await run('dunstctl', ['close-all']);
    const history = await waitFor('the notification history', async () => {
      const { stdout } = await run('dunstctl', ['history']);
      return stdout.includes('Vantro已开始在后台运行，可以在系统托盘上找到。') && stdout;
    });
    assert.match(history, /"Vantro"/);
  });

  test('opens the main window frameless and centred at 1280x800', async () => {
    const box = await waitFor('the window size', async () => {
      const g = await geometry(window);
      return g.width === 1280 && g.height === 800 && g.viewable && g;
    });
    assert.equal(box.x, (1920 - 1280) / 2);
    assert.equal(box.y, (1080 - 800) / 2);
    // GTK asks the window manager for no decorations through the Motif hints.
    assert.match(await xprop(window, '_MOTIF_WM_HINTS'), /= 0x2, 0x0, 0x0/);
  });

  test('renders the entry page', async () => {
    const shot = `${artifacts}/entry-page.png`;
    const colours = await waitFor('a painted page', async () => {
      await run('import', ['-window', 'root', '-crop', '1280x800+320+140', shot]);
      const { stdout } = await run('convert', [shot, '-format', '%k', 'info:']);
      // The loading bar alone paints about a hundred colours; the rendered
      // sign-in page well over a thousand.
      return Number(stdout) > 1000 && Number(stdout);
    });
    assert.ok(colours > 1000);
  });

  test('paints its window without loading a GL driver', () => {
    // The dispatch libraries (libEGL.so.1, libGLX.so.0) are linked; a vendor
    // library, a DRI driver or LLVM behind them means GL was initialised.
    const maps = readFileSync(`/proc/${host.child.pid}/maps`, 'utf8');
    assert.deepEqual(maps.match(/\S*(libEGL_|libGLX_|_dri\.so|libLLVM)\S*/g) ?? [], []);
  });

  test('a left click on the tray icon writes the line once and the dashboard item writes none', async () => {
    const tray = trayName(host.child.pid);
    await waitFor(
      'the tray icon',
      async () =>
        (await gdbusCall(tray, '/StatusNotifierItem', 'org.freedesktop.DBus.Properties.Get', 'org.kde.StatusNotifierItem', 'Id'))
          .ok,
    );
    const activated = await gdbusCall(tray, '/StatusNotifierItem', 'org.kde.StatusNotifierItem.Activate', '0', '0');
    assert.ok(activated.ok, activated.stderr);
    await waitFor('the click line', () => host.stdout.includes('left click pressed and released\n'));

    await run('xdotool', ['windowminimize', '--sync', window]);
    const dashboard = await menuItemId(tray, '回到面板');
    assert.ok(dashboard, 'the menu holds 回到面板');
    await gdbusCall(tray, '/MenuBar', 'com.canonical.dbusmenu.Event', dashboard, 'clicked', '<0>', '0');
    await waitFor('the restored window', async () => (await geometry(window)).viewable);
    assert.equal(host.stdout, 'left click pressed and released\n');
  });

  test('a right click opens the tray menu where the pointer is', async () => {
    const tray = trayName(host.child.pid);
    const shot = `${artifacts}/tray-menu.png`;
    await gdbusCall(tray, '/StatusNotifierItem', 'org.kde.StatusNotifierItem.ContextMenu', '1700', '960');
    await waitFor('the open menu', async () => {
      await run('import', ['-window', 'root', '-crop', '100x60+1700+960', shot]);
      return Number((await run('convert', [shot, '-format', '%k', 'info:'])).stdout) > 2;
    });
    await run('xdotool', ['key', 'Escape']);
  });

  test('cannot be made smaller than 700x500', async () => {
    assert.match(await xprop(window, 'WM_NORMAL_HINTS'), /minimum size: 700 by 500/);
    await run('xdotool', ['windowsize', window, '400', '300']);
    const box = await waitFor('the resize', async () => {
      const g = await geometry(window);
      return g.width !== 1280 && g;
    });
    assert.deepEqual([box.width, box.height], [700, 500]);
  });

  test('"quit" ends the process with status 0', async () => {
    const tray = trayName(host.child.pid);
    const quit = await menuItemId(tray, '退出');
    assert.ok(quit, 'the menu holds 退出');
    await gdbusCall(tray, '/MenuBar', 'com.canonical.dbusmenu.Event', quit, 'clicked', '<0>', '0');
    const { code } = await host.exited;
    assert.equal(code, 0);
    assert.equal(host.stdout, 'left click pressed and released\n');
  });
});

test('"relaunch" starts a fresh instance and ends the running one', async () => {
  const host = startHost('vtrpcapp');
  const pid = host.child.pid;
  const tray = trayName(pid);
  const relaunch = await waitFor('the tray menu', () => menuItemId(tray, '重启应用'));
  await gdbusCall(tray, '/MenuBar', 'com.canonical.dbusmenu.Event', relaunch, 'clicked', '<0>', '0');
  assert.equal((await host.exited).code, 0);
  // The new instance is found by the tray it registers on this test's own bus.
  const fresh = await waitFor('the new instance', async () => (await hostInstances()).find((found) => found !== pid));
  await quitInstance(fresh);
});

test('a failing context build ends with 101 before any window exists', async () => {
  const before = await notificationCount();
  const host = startHost('vtrpcapp-broken-context');
  const { code } = await host.exited;
  assert.equal(code, 101);
  assert.match(host.stderr, /failed during creation\n/);
  assert.equal(await notificationCount(), before);
  assert.equal(await findWindow(title), null);
});

describe('the page of the main window', () => {
  let page;
  let server;
  let serverPort;
  let remoteAnswer;
  const served = [];

  const execute = (script) => page.execute(script);
  const invoke = (cmd, args = {}) => page.invoke(cmd, args);
  const windows = async () => (await invoke('plugin:window|get_all_windows')).value.sort();
  const writeFile = (path, text) =>
    execute(`const done = arguments[arguments.length - 1];
      window.__desktopShell.invoke('plugin:fs|write_file', new TextEncoder().encode(${JSON.stringify(text)}),
        { headers: { 'x-path': encodeURIComponent(${JSON.stringify(path)}) } })
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`);

  before(async () => {
    server = http.createServer((request, response) => {
      served.push(request.url);
      if (request.url === '/remote-page') {
        // A web page in the web window tries a granted command and reports the answer.
        response.writeHead(200, { 'Content-Type': 'text/html' });
        response.end(`<script>
          window.__desktopShell.invoke('plugin:window|close', {})
            .then(() => 'allowed', (error) => 'refused: ' + error)
            .then((answer) => fetch('/report', { method: 'POST', body: answer }));
        </script>`);
      } else if (request.url === '/report') {
        let body = '';
        request.on('data', (d) => (body += d));
        request.on('end', () => {
          remoteAnswer = body;
          response.end();
        });
      } else {
        response.writeHead(200, { 'Content-Type': 'text/plain' });
        response.end(`served ${request.method} ${request.url}`);
      }
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    serverPort = server.address().port;
    page = await openPage(`${build}/host/vtrpcapp-automation`);
  });

  after(async () => {
    await page?.close();
    server?.close();
  });

  test('is the embedded entry page', async () => {
    assert.equal(await execute('arguments[0](document.title)'), 'Vantro进销存 PC2.0');
    assert.equal(await execute('arguments[0](location.origin)'), 'app://localhost');
  });

  test('paints the loading screen before the client mounts', async () => {
    const mounted = await waitFor('the client to mount', () =>
      execute(`arguments[0](performance.getEntriesByName('client-mounted')[0]?.startTime)`),
    );
    const firstPaint = await execute(`arguments[0](performance.getEntriesByType('paint')[0]?.startTime)`);
    assert.ok(firstPaint < mounted, `first paint at ${firstPaint} ms, client mounted at ${mounted} ms`);
  });

  test('granted commands answer', async () => {
    assert.deepEqual(await invoke('plugin:app|version'), { value: '2.0.49' });
    assert.deepEqual(await invoke('plugin:app|name'), { value: 'VantroV2.0' });
    assert.deepEqual(await invoke('plugin:window|get_all_windows'), { value: ['main'] });
    assert.deepEqual(await invoke('plugin:menu|new'), { error: 'plugin:menu|new is not supported by this shell' });
    const mistyped = await invoke('plugin:process|exit', { code: 'zero' });
    assert.match(mistyped.error, /^invalid arguments for plugin:process\|exit: /);
  });

  test('a command the grants do not hold is refused', async () => {
    assert.deepEqual(await invoke('plugin:window|set_focus'), {
      error: 'plugin:window|set_focus not allowed by ACL',
    });
  });

  test('file writes outside the allowed folders are refused', async () => {
    assert.deepEqual(await writeFile('/tmp/outside.txt', 'x'), { error: 'forbidden path: /tmp/outside.txt' });
  });
  test('a drag region moves the window and a double click on it maximises', async () => {
    assert.equal(
      await execute(`const region = document.createElement('div');
      region.id = 'test-drag-region';
      region.setAttribute('data-drag-region', '');
      region.style.cssText = 'position:fixed;left:0;top:0;width:100%;height:60px;z-index:2147483647;background:#2e7d32';
      document.body.appendChild(region);
      requestAnimationFrame(() => requestAnimationFrame(() => arguments[0](true)));`),
      true,
    );
    const window = await waitFor('the main window', () => findWindow(title));
    const start = await geometry(window);
    const grab = [start.x + 400, start.y + 30];
    await run('xdotool', ['mousemove', String(grab[0]), String(grab[1]), 'mousedown', '1']);
    for (const step of [10, 40, 70, 100]) await run('xdotool', ['mousemove', String(grab[0] + step), String(grab[1] + step)]);
    // The page asks for the move through the bridge, which may arrive after
    // the pointer stopped: keep stirring at the end point until it follows.
    const end = [String(grab[0] + 100), String(grab[1] + 100)];
    const moved = await waitFor('the moved window', async () => {
      await run('xdotool', ['mousemove', String(grab[0] + 101), String(grab[1] + 101), 'mousemove', ...end]);
      const g = await geometry(window);
      return g.x - start.x === 100 && g.y - start.y === 100 && g;
    });
    await run('xdotool', ['mouseup', '1']);
    assert.deepEqual([moved.x - start.x, moved.y - start.y], [100, 100]);

    await run('xdotool', [
      'mousemove',
      String(moved.x + 400),
      String(moved.y + 30),
      'click',
      '--repeat',
      '2',
      '--delay',
      '80',
      '1',
    ]);
    await waitFor('the maximised window', async () => (await geometry(window)).width === 1920);
    await invoke('plugin:window|toggle_maximize');
    await waitFor('the restored window', async () => (await geometry(window)).width === 1280);
    await execute(`document.getElementById('test-drag-region').remove(); arguments[0](true);`);
  });

  test('the page and its frames do not leave the app origin', async () => {
    const lure = `http://127.0.0.1:${serverPort}/lure`;
    const origin = await execute(`const frame = (html) => {
        const element = document.createElement('iframe');
        element.className = 'lure-frame';
        element.srcdoc = html;
        document.body.appendChild(element);
      };
      frame('<meta http-equiv="refresh" content="0;url=${lure}/refresh">');
      frame('<script>location.href = "${lure}/frame"<\\/script>');
      setTimeout(() => { location.href = '${lure}/top'; });
      arguments[0](location.origin);`);
    assert.equal(origin, 'app://localhost');
    await waitFor('the lure frames to load', () =>
      execute(
        `arguments[0]([...document.querySelectorAll('.lure-frame')].every((f) => f.contentDocument?.readyState === 'complete'))`,
      ),
    );
    // A native request made after every lure: once it arrives, a followed lure would have too.
    await execute(`window.__desktopShell.invoke('plugin:http|fetch',
      { clientConfig: { method: 'GET', url: 'http://127.0.0.1:${serverPort}/after-lures', headers: [] } })
      .then((rid) => window.__desktopShell.invoke('plugin:http|fetch_send', { rid })).then(() => arguments[0](true));`);
    await waitFor('the request after the lures', () => served.includes('/after-lures'));
    assert.deepEqual(
      served.filter((url) => url.startsWith('/lure')),
      [],
    );
    assert.equal(
      await execute(`const frames = [...document.querySelectorAll('.lure-frame')];
        const urls = [location.origin, ...frames.map((f) => f.contentDocument?.URL)];
        frames.forEach((f) => f.remove());
        arguments[0](urls.join());`),
      'app://localhost,about:srcdoc,about:srcdoc',
    );
  });

  test('a second window opens from a page address and its own window.close() closes it', async () => {
    const opened = await execute(`const done = arguments[arguments.length - 1];
      const page = '<title>打印窗口</title><script>setTimeout(() => window.close(), 200)</script>';
      const url = URL.createObjectURL(new Blob([page], { type: 'text/html' }));
      window.__desktopShell.invoke('plugin:webview|create_webview_window',
        { options: { label: 'printWindow', url, title: '打印窗口', width: 800, height: 600, alwaysOnTop: true } })
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`);
    assert.deepEqual(opened, { value: null });
    await waitFor('the print window to close itself', async () => (await windows()).join() === 'main');
  });

  test('a window label is used once at a time', async () => {
    const options = { options: { label: 'webWin', url: 'index.html', center: true } };
    assert.deepEqual(await invoke('plugin:webview|create_webview_window', options), { value: null });
    assert.deepEqual(await windows(), ['main', 'webWin']);
    assert.deepEqual(await invoke('plugin:webview|create_webview_window', options), {
      error: 'a window with label "webWin" already exists',
    });
    // A closed label is free at once, so a new print may replace the last one.
    assert.deepEqual(await invoke('plugin:window|close', { label: 'webWin' }), { value: null });
    assert.deepEqual(await invoke('plugin:webview|create_webview_window', options), { value: null });
    assert.deepEqual(await invoke('plugin:window|close', { label: 'webWin' }), { value: null });
    await waitFor('the web window to close', async () => (await windows()).join() === 'main');
  });

  test('a web page in the web window holds no grant', async () => {
    const options = { options: { label: 'webWin', url: `http://127.0.0.1:${serverPort}/remote-page`, center: true } };
    assert.deepEqual(await invoke('plugin:webview|create_webview_window', options), { value: null });
    await waitFor('the web page to report', () => remoteAnswer);
    assert.equal(remoteAnswer, 'refused: plugin:window|close not allowed by ACL');
    assert.deepEqual(await windows(), ['main', 'webWin']);
    await invoke('plugin:window|close', { label: 'webWin' });
    await waitFor('the web window to close', async () => (await windows()).join() === 'main');
  });

  test('files are written inside the app data folder', async () => {
    const folder = `${process.env.HOME}/.local/share/com.ovtk.vtrpcapp`;
    mkdirSync(folder, { recursive: true });
    assert.deepEqual(await writeFile(`${folder}/export.csv`, '导出'), { value: null });
    assert.equal(readFileSync(`${folder}/export.csv`, 'utf8'), '导出');
    assert.deepEqual(await invoke('plugin:fs|exists', { path: `${folder}/export.csv` }), { value: true });
    assert.deepEqual(await invoke('plugin:fs|exists', { path: '/etc/passwd' }), { error: 'forbidden path: /etc/passwd' });
  });

  test('a path picked in the save dialog may then be written', async () => {
    const folder = mkdtempSync(`${tmpdir()}/picked-`);
    const path = `${folder}/报表.xlsx`;
    assert.deepEqual(await writeFile(path, 'x'), { error: `forbidden path: ${path}` });
    const picked = invoke('plugin:dialog|save', {
      options: { title: '保存报表', defaultPath: path, filters: [{ name: 'All Files', extensions: ['xlsx', 'csv'] }] },
    });
    const dialog = await waitFor('the save dialog', () => findWindow('保存报表'));
    await run('xdotool', ['windowactivate', '--sync', dialog]);
    await run('xdotool', ['key', 'Return']);
    assert.deepEqual(await picked, { value: path });
    assert.deepEqual(await writeFile(path, '表'), { value: null });
    assert.equal(readFileSync(path, 'utf8'), '表');
  });

  test('downloads go through the native HTTP client within its scope', async () => {
    const url = `http://127.0.0.1:${serverPort}/file.xlsx`;
    const result = await execute(`const done = arguments[arguments.length - 1];
      const shell = window.__desktopShell;
      (async () => {
        const rid = await shell.invoke('plugin:http|fetch', { clientConfig: { method: 'GET', url: ${JSON.stringify(url)}, headers: [] } });
        const response = await shell.invoke('plugin:http|fetch_send', { rid });
        const body = await shell.invoke('plugin:http|fetch_read_body', { rid: response.rid });
        return { status: response.status, text: new TextDecoder().decode(body) };
      })().then((value) => done({ value }), (error) => done({ error: String(error) }));`);
    assert.deepEqual(result, { value: { status: 200, text: 'served GET /file.xlsx' } });
    assert.deepEqual(await invoke('plugin:http|fetch', { clientConfig: { url: 'file:///etc/passwd' } }), {
      error: 'url not allowed on the configured scope: file:///etc/passwd',
    });
  });

  test('the web view and the native client trust the local cloud certificate for 127.0.0.1 and no other', async () => {
    const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
    const root = new URL('../../', import.meta.url).pathname;
    const other = mkdtempSync(`${tmpdir()}/other-cert-`);
    const made = await run('openssl', [
      'req',
      '-x509',
      '-newkey',
      'ec',
      '-pkeyopt',
      'ec_paramgen_curve:prime256v1',
      '-nodes',
      '-days',
      '2',
      '-subj',
      '/CN=127.0.0.1',
      '-addext',
      'subjectAltName=IP:127.0.0.1',
      '-keyout',
      `${other}/key.pem`,
      '-out',
      `${other}/cert.pem`,
    ]);
    assert.ok(made.ok, made.stderr);
    const serve = async (cert, key) => {
      const server = https.createServer({ cert, key }, (request, response) => {
        response.writeHead(200, { 'Access-Control-Allow-Origin': '*', 'Content-Type': 'text/plain' });
        response.end('stored');
      });
      await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
      return server;
    };
    const cloud = await serve(
      readFileSync(`${root}${settings.cloud.certificate}`),
      readFileSync(`${root}${settings.cloud.privateKey}`),
    );
    const stranger = await serve(readFileSync(`${other}/cert.pem`), readFileSync(`${other}/key.pem`));
    const load = (server) =>
      execute(`const done = arguments[arguments.length - 1];
      fetch('https://127.0.0.1:${server.address().port}/file.png').then((r) => r.text()).then(done, (e) => done('refused'));`);
    const loadNatively = (server) =>
      execute(`const done = arguments[arguments.length - 1];
      const shell = window.__desktopShell;
      (async () => {
        const rid = await shell.invoke('plugin:http|fetch', { clientConfig: { method: 'GET', url: 'https://127.0.0.1:${server.address().port}/file.png', headers: [] } });
        const response = await shell.invoke('plugin:http|fetch_send', { rid });
        return new TextDecoder().decode(await shell.invoke('plugin:http|fetch_read_body', { rid: response.rid }));
      })().then(done, () => done('refused'));`);
    try {
      assert.equal(await load(cloud), 'stored');
      assert.equal(await load(stranger), 'refused');
      assert.equal(await loadNatively(cloud), 'stored');
      assert.equal(await loadNatively(stranger), 'refused');
    } finally {
      cloud.close();
      stranger.close();
    }
  });

  test('only scheme://target addresses are opened', async () => {
    assert.deepEqual(await invoke('plugin:shell|open', { path: '/etc/passwd' }), { error: 'not allowed to open: /etc/passwd' });
    assert.deepEqual(await invoke('plugin:shell|open', { path: 'mailto:a@example.com' }), {
      error: 'not allowed to open: mailto:a@example.com',
    });
  });
});
