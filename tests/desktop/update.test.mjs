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

  before(async () => {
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
        response.writeHead(200, { 'Content-Length': release.bytes.length });
        response.end(release.bytes);
      }
    });
    await new Promise((resolve) => releases.listen(Number(endpoint.port), endpoint.hostname, resolve));
    page = await openPage(executable);
  });

  after(async () => {
    await page?.close();
    releases?.close();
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
