import assert from 'node:assert/strict';
import { createHash } from 'node:crypto';
import { copyFileSync, mkdtempSync, readFileSync, readlinkSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { after, before, describe, test } from 'node:test';

import { build, hostInstances, openPage, quitInstance, stopAll, waitFor } from './desktop.mjs';
import { settings, signatureSetting } from './update/signing.mjs';

after(stopAll);

// A copy of the test build, which trusts the test key and asks the loopback
// release server below; the package offered is the newer build of it.
describe('self-update of a test build', () => {
  const endpoint = new URL(settings.updater.endpoints[0]);
  const executable = `${mkdtempSync(`${tmpdir()}/update-`)}/vtrpcapp`;
  const digest = (bytes) => createHash('sha256').update(bytes).digest('hex');
  let release;
  let releases;
  let page;
  let packageRequests = 0;

  // A release may hold its package half sent until `release.held` settles.
  const sendPackage = (response) => {
    packageRequests += 1;
    response.writeHead(200, { 'Content-Length': release.bytes.length });
    if (!release.held) return response.end(release.bytes);
    const half = release.bytes.length / 2;
    response.write(release.bytes.subarray(0, half));
    release.held.then(() => response.end(release.bytes.subarray(half)));
  };

  let letGo;

  before(async () => {
    // The client asks for updates as it starts: the first release it is
    // offered fails its signature, so the notice's download changes nothing.
    release = {
      bytes: Buffer.alloc(300000, 7),
      signature: Buffer.from('not a signature').toString('base64'),
      held: new Promise((resolve) => (letGo = resolve)),
    };
    copyFileSync(`${build}/host/vtrpcapp-update-test`, executable);
    releases = http.createServer((request, response) => {
      if (request.url === endpoint.pathname) {
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(
          JSON.stringify({
            version: '9.9.9',
            notes: '修复',
            pub_date: '2026-12-01T00:00:00Z',
            platforms: { 'linux-x86_64': { url: `${endpoint.origin}/vtrpcapp`, signature: release.signature } },
          }),
        );
      } else {
        sendPackage(response);
      }
    });
    await new Promise((resolve) => releases.listen(Number(endpoint.port), endpoint.hostname, resolve));
    page = await openPage(executable);
  });

  after(async () => {
    await page?.close();
    releases?.close();
  });

  // The notice's state as the page shows it.
  const notice = () =>
    page.execute(`const done = arguments[arguments.length - 1];
      const box = document.querySelector('.arco-notification');
      if (!box) return done(null);
      const button = (text) => [...box.querySelectorAll('button')].find((b) => b.textContent.trim() === text);
      const styled = (b) => b && { classes: b.className, painted: getComputedStyle(b).backgroundColor !== 'rgba(0, 0, 0, 0)', disabled: b.disabled };
      const bar = box.querySelector('.arco-progress-line-text');
      done({
        text: box.querySelector('.arco-notification-content').textContent,
        unresolved: box.querySelectorAll('a-button, a-progress').length,
        cancel: styled(button('取消')),
        confirm: styled(button('立即更新')),
        progress: bar ? parseFloat(bar.textContent) : null,
        failed: [...document.querySelectorAll('.arco-message')].some((m) => m.textContent.includes('更新应用失败')),
      });`);

  test('the notice offers styled buttons, shows the download moving and downloads once for two clicks', async () => {
    const offered = await waitFor('the update notice', notice);
    assert.equal(offered.unresolved, 0);
    assert.match(offered.cancel.classes, /\barco-btn-secondary\b/);
    assert.match(offered.confirm.classes, /\barco-btn-primary\b/);
    assert.ok(offered.confirm.painted, 'the primary button is painted');
    assert.equal(offered.progress, null);

    await page.execute(`const confirm = [...document.querySelectorAll('.arco-notification button')]
        .find((b) => b.textContent.trim() === '立即更新');
      confirm.click();
      confirm.click();
      arguments[0](true);`);
    const halfway = await waitFor('the bar half way', async () => {
      const shown = await notice();
      return shown.progress > 0 && shown.progress < 100 && shown;
    });
    assert.match(halfway.text, /正在更新，请稍候～/);
    assert.ok(halfway.confirm.disabled, '"立即更新" is disabled while updating');
    letGo();
    const ended = await waitFor('the failed update', async () => {
      const shown = await notice();
      return shown.failed && shown;
    });
    assert.equal(ended.progress, 100);
    assert.equal(packageRequests, 1);
  });

  const install = async () => {
    const update = await page.invoke('plugin:updater|check', {});
    assert.equal(update.value.version, '9.9.9');
    assert.equal(update.value.currentVersion, '2.0.49');
    return page.execute(`const done = arguments[arguments.length - 1];
      const shell = window.__desktopShell;
      const events = [];
      const onEvent = shell.callback((message) => events.push(message));
      shell.invoke('plugin:updater|download_and_install', { onEvent, rid: ${update.value.rid} })
        .then((value) => done({ value, events }), (error) => done({ error: String(error), events }));`);
  };

  test('a package whose signature does not verify changes nothing and fails', async () => {
    const before = digest(readFileSync(executable));
    release = { bytes: Buffer.alloc(300000, 7), signature: Buffer.from('not a signature').toString('base64') };
    const result = await install();
    assert.ok(result.error, 'the install fails');
    assert.deepEqual(result.events[0], { event: 'Started', data: { contentLength: release.bytes.length } });
    const received = result.events.filter((e) => e.event === 'Progress').reduce((sum, e) => sum + e.data.chunkLength, 0);
    assert.equal(received, release.bytes.length);
    assert.equal(digest(readFileSync(executable)), before);
  });

  test('a signed package replaces the executable and the restart starts it', async () => {
    const bytes = readFileSync(`${build}/host/vtrpcapp-update-next`);
    release = { bytes, signature: signatureSetting(bytes) };
    const result = await install();
    assert.deepEqual(result.value, null, result.error);
    assert.deepEqual(result.events.at(-1), { event: 'Finished' });
    assert.equal(digest(readFileSync(executable)), digest(bytes));

    const running = await waitFor('the running instance', async () => (await hostInstances())[0]);
    // The restart ends the page's process, so the script answers at once.
    await page.execute(`arguments[arguments.length - 1](true);
      window.__desktopShell.invoke('plugin:process|restart', {});`);
    const fresh = await waitFor('the new instance', async () => (await hostInstances()).find((pid) => pid !== running));
    // It runs the installed file, not the one the old instance had open.
    assert.equal(readlinkSync(`/proc/${fresh}/exe`), executable);
    await quitInstance(fresh);
  });
});
