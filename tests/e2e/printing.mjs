// What the printing tests share: the relay fake with its key in a file for
// the local cloud, and a signed-in page.
import { mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { startPrintRelay } from '../fakes/print-relay.mjs';
import { openSignIn, signIn } from './client.mjs';

export const LK_KEY = 'lk-secret-0042';

/** The relay fake for the enclosing suite; register before the cloud starts. */
export function usePrintRelay() {
  const relay = { options: () => ({ printRelayUrl: relay.fake.url, printRelayKeyFile: relay.keyFile }) };
  before(async () => {
    const key = 'e2e-relay-key';
    relay.folder = await mkdtemp(path.join(tmpdir(), 'pelor-relay-'));
    relay.keyFile = path.join(relay.folder, 'key');
    await writeFile(relay.keyFile, key, { mode: 0o600 });
    relay.fake = await startPrintRelay({
      key,
      lkDevices: { LK1: [{ name: '前台', port: 1, driver_name: 'ESC' }] },
      lkKeys: { LK1: LK_KEY },
    });
  });
  after(async () => {
    await relay.fake?.stop();
    if (relay.folder) await rm(relay.folder, { recursive: true, force: true });
  });
  return relay;
}

/** Signs `account` (the administrator unless given) in and opens `hash` (e.g. "#/system/printer/index"). */
export async function signedInPage(env, hash, account = env.cloud.admin) {
  const page = await openSignIn(env.context, env.cloud.gatewayUrl);
  await signIn(page, account.username, account.password);
  await page.waitForURL(/#\/home$/);
  await page.goto(`${env.cloud.gatewayUrl}/${hash}`);
  return page;
}

const isCall = (request) => ['xhr', 'fetch'].includes(request.resourceType());

/** What the page's calls and sockets send and receive, for checks that a secret never passes. */
export function recordTraffic(page) {
  const traffic = { sent: [], received: [] };
  page.on('request', (request) => isCall(request) && traffic.sent.push(request.postData() ?? ''));
  page.on('response', (response) => {
    if (isCall(response.request()))
      response.text().then(
        (text) => traffic.received.push(text),
        () => undefined,
      );
  });
  page.on('websocket', (socket) => {
    socket.on('framesent', ({ payload }) => traffic.sent.push(String(payload)));
    socket.on('framereceived', ({ payload }) => traffic.received.push(String(payload)));
  });
  return traffic;
}
