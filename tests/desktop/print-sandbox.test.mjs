// A print template runs in a sandboxed frame of the main page: in the host
// it reaches neither the command bridge nor a local service.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { build, openPage, stopAll, waitFor } from './desktop.mjs';

after(stopAll);

// Puts a frame like the print frame (sandboxed, scripts only) holding
// `html` into the page.
const sandboxFrame = (html) => `const element = document.createElement('iframe');
  element.className = 'template-frame';
  element.setAttribute('sandbox', 'allow-scripts');
  element.srcdoc = ${JSON.stringify(html)};
  document.body.appendChild(element);`;

describe('a template in a print frame of the host page', () => {
  let page;
  let server;
  let port;
  const served = [];

  before(async () => {
    server = http.createServer((request, response) => {
      served.push(request.url);
      response.end('ok');
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    port = server.address().port;
    page = await openPage(`${build}/host/vtrpcapp-automation`);
  });

  after(async () => {
    await page?.close();
    server?.close();
  });

  test('cannot call the bridge', async () => {
    const call = `fetch('ipc://localhost/' + encodeURIComponent('plugin:window|minimize'),
        { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' })
      .then((r) => r.status, () => 'failed')
      .then((answer) => parent.postMessage({ shell: typeof window.__desktopShell, answer }, '*'));`;
    const heard = await page.execute(`const done = arguments[0];
      ${sandboxFrame(`<script>${call}</script>`)}
      addEventListener('message', function heard(event) {
        if (event.source !== element.contentWindow) return;
        removeEventListener('message', heard);
        element.remove();
        done(event.data);
      });`);
    assert.equal(heard.shell, 'undefined');
    assert.notEqual(heard.answer, 200);
    assert.equal(await page.execute('arguments[0](document.visibilityState)'), 'visible');
  });

  test('location.href and a meta refresh reach no loopback service', async () => {
    const lure = `http://127.0.0.1:${port}/lure`;
    await page.execute(`${sandboxFrame(`<meta http-equiv="refresh" content="0;url=${lure}/refresh">`)}
      ${sandboxFrame(`<script>location.href = "${lure}/script"</script>`)}
      arguments[0](true);`);
    // A native request made after both lures: once it arrives, a followed lure would have too.
    await page.execute(`window.__desktopShell.invoke('plugin:http|fetch',
      { clientConfig: { method: 'GET', url: 'http://127.0.0.1:${port}/after-lures', headers: [] } })
      .then((rid) => window.__desktopShell.invoke('plugin:http|fetch_send', { rid })).then(() => arguments[0](true));`);
    await waitFor('the request after the lures', () => served.includes('/after-lures'));
    assert.deepEqual(
      served.filter((url) => url.startsWith('/lure')),
      [],
    );
  });

  // The print window's page, built by the client's own module, admits only
  // its own script: a handler in the printed papers never runs.
  test('the print window runs no handler of the papers', async () => {
    const ts = createRequire(new URL('../../web/package.json', import.meta.url))('typescript');
    const source = readFileSync(new URL('../../web/src/desktop/printPage.ts', import.meta.url), 'utf8');
    const { outputText } = ts.transpileModule(source, { compilerOptions: { module: ts.ModuleKind.CommonJS } });
    const papers = `<img src="x" onerror="new Image().src='http://127.0.0.1:${port}/handler'"><img src="http://127.0.0.1:${port}/picture">`;
    const opened = await page.execute(`const done = arguments[0];
      const exports = {};
      ${outputText}
      const url = URL.createObjectURL(new Blob([exports.buildPrintPage(${JSON.stringify(papers)})], { type: 'text/html' }));
      window.__desktopShell.invoke('plugin:webview|create_webview_window',
        { options: { label: 'printWindow', url, title: '打印窗口', width: 800, height: 600 } })
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`);
    assert.deepEqual(opened, { value: null });
    // The broken picture comes first in the papers: its handler would have run by the time the second one is asked for.
    await waitFor('the papers to load', () => served.includes('/picture'));
    await page.execute(`window.__desktopShell.invoke('plugin:http|fetch',
      { clientConfig: { method: 'GET', url: 'http://127.0.0.1:${port}/after-papers', headers: [] } })
      .then((rid) => window.__desktopShell.invoke('plugin:http|fetch_send', { rid })).then(() => arguments[0](true));`);
    await waitFor('the request after the papers', () => served.includes('/after-papers'));
    assert.equal(served.includes('/handler'), false);
  });
});
