// Helpers of the desktop tests: processes, polling, X11 and D-Bus queries,
// and a minimal WebDriver client.
import { execFile, spawn } from 'node:child_process';
import { readFileSync } from 'node:fs';
import net from 'node:net';
import { after, before } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { WAIT_LIMIT_MS, waitFor } from '../support/wait.mjs';

export { waitFor };

export const build = process.env.DESKTOP_BUILD;
export const artifacts = process.env.DESKTOP_ARTIFACTS;
// The client is built with the gateway's address: a cloud it signs in to takes that port.
const GATEWAY_PORT = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8')).cloud.gatewayPort;

export function run(command, args) {
  return new Promise((resolve) => {
    execFile(command, args, { encoding: 'utf8' }, (error, stdout, stderr) => resolve({ ok: !error, stdout, stderr }));
  });
}

const started = new Set();

export function startHost(binary) {
  const child = spawn(`${build}/host/${binary}`, [], { stdio: ['ignore', 'pipe', 'pipe'] });
  const host = { child, stdout: '', stderr: '' };
  child.stdout.on('data', (d) => (host.stdout += d));
  child.stderr.on('data', (d) => (host.stderr += d));
  host.exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));
  started.add(child);
  host.exited.then(() => started.delete(child));
  return host;
}

export function startProcess(command, args, env = {}) {
  const child = spawn(command, args, { stdio: 'ignore', env: { ...process.env, ...env } });
  started.add(child);
  child.on('exit', () => started.delete(child));
  return child;
}

export function stopAll() {
  for (const child of started) child.kill('SIGKILL');
}

export async function findWindow(title) {
  const found = await run('xdotool', ['search', '--onlyvisible', '--name', `^${title.replace(/\./g, '\\.')}$`]);
  return found.ok ? found.stdout.trim().split('\n')[0] : null;
}

export async function geometry(id) {
  const { stdout } = await run('xwininfo', ['-id', id]);
  const number = (label) => Number(stdout.match(new RegExp(`${label}:\\s+(-?\\d+)`))?.[1]);
  return {
    x: number('Absolute upper-left X'),
    y: number('Absolute upper-left Y'),
    width: number('Width'),
    height: number('Height'),
    viewable: /Map State: IsViewable/.test(stdout),
  };
}

export async function xprop(id, property) {
  return (await run('xprop', ['-id', id, property])).stdout;
}

export async function notificationCount() {
  const { stdout } = await run('dunstctl', ['count']);
  return [...stdout.matchAll(/:\s*(\d+)/g)].reduce((sum, m) => sum + Number(m[1]), 0);
}

export function trayName(pid) {
  return `org.kde.StatusNotifierItem-${pid}-1`;
}

export function gdbusCall(dest, path, method, ...args) {
  return run('gdbus', ['call', '--session', '--dest', dest, '--object-path', path, '--method', method, '--', ...args]);
}

export async function menuItemId(dest, label) {
  const { stdout } = await gdbusCall(dest, '/MenuBar', 'com.canonical.dbusmenu.GetLayout', '0', '-1', '[]');
  const item = [...stdout.matchAll(/\((\d+), \{([^}]*)\}/g)].find((m) => m[2].includes(`'${label}'`));
  return item ? item[1] : null;
}

export async function freePort() {
  const server = net.createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

export async function webdriver(port, method, path, body) {
  const response = await fetch(`http://127.0.0.1:${port}${path}`, {
    method,
    headers: { 'Content-Type': 'application/json' },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return (await response.json()).value;
}

// A WebKitWebDriver session on a host build, with its main page loaded;
// execute() runs an async script, invoke() one bridge command.
export async function openPage(binary) {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`]);
  await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
  const created = await webdriver(port, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
  });
  const session = created.sessionId;
  if (!session) throw new Error(JSON.stringify(created));
  const execute = (script) => webdriver(port, 'POST', `/session/${session}/execute/async`, { script, args: [] });
  const invoke = (cmd, args = {}) =>
    execute(`const done = arguments[arguments.length - 1];
      window.__desktopShell.invoke(${JSON.stringify(cmd)}, ${JSON.stringify(args)})
        .then((value) => done({ value }), (error) => done({ error: String(error) }));`);
  const close = async () => {
    await webdriver(port, 'DELETE', `/session/${session}`).catch(() => null);
    driver.kill('SIGKILL');
  };
  // Calls wait on dialogs, downloads and frozen pages; a busy machine needs room.
  await webdriver(port, 'POST', `/session/${session}/timeouts`, { script: 3 * WAIT_LIMIT_MS });
  await waitFor(
    'the entry page',
    async () => (await execute('arguments[0](document.readyState === "complete" && !!window.__desktopShell)')) === true,
  );
  return { execute, invoke, close };
}

// The pids of the host instances on this test's bus, found by their trays.
export async function hostInstances() {
  const { stdout } = await gdbusCall('org.freedesktop.DBus', '/org/freedesktop/DBus', 'org.freedesktop.DBus.ListNames');
  return [...stdout.matchAll(/org\.kde\.StatusNotifierItem-(\d+)-1/g)].map((m) => Number(m[1]));
}

// Ends an instance this test did not start through its tray's "退出", and
// for certain with a kill.
export async function quitInstance(pid) {
  try {
    const quit = await waitFor('the tray menu', () => menuItemId(trayName(pid), '退出'));
    await gdbusCall(trayName(pid), '/MenuBar', 'com.canonical.dbusmenu.Event', quit, 'clicked', '<0>', '0');
    await waitFor('the instance to end', async () => !(await run('kill', ['-0', String(pid)])).ok);
  } finally {
    await run('kill', ['-9', String(pid)]);
  }
}

// Element helpers over CSS or XPath for one WebKitWebDriver session.
export function sessionHelpers(port, session) {
  const call = (method, path, body) => webdriver(port, method, `/session/${session}${path}`, body);
  const element = async (value, using = 'css selector') =>
    Object.values(await waitFor(value, () => call('POST', '/element', { using, value }).then((v) => (v?.error ? null : v))))[0];
  const click = async (value, using) => call('POST', `/element/${await element(value, using)}/click`, {});
  const type = async (value, text, using) => call('POST', `/element/${await element(value, using)}/value`, { text });
  const execute = (script) => call('POST', '/execute/sync', { script, args: [] });
  return { call, element, click, type, execute };
}

// Signs in to `cloud` as its administrator on the sign-in page and waits for the main frame.
export async function signIn(page, cloud) {
  await page.type('input[placeholder="登录账号或手机号"]', cloud.admin.username);
  await page.type('input[placeholder="登录密码"]', cloud.admin.password);
  await page.click('.login button.arco-btn-primary');
  await page.element('.layout [aria-label="关闭"]');
}

// A WebKitWebDriver session on the automation build, signed in to `cloud` as
// its administrator, with element helpers over CSS or XPath.
export async function signedInWindow(cloud) {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`]);
  await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
  const created = await webdriver(port, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: `${build}/host/vtrpcapp-automation`, args: [] } } },
  });
  const session = created.sessionId;
  if (!session) throw new Error(JSON.stringify(created));
  const page = sessionHelpers(port, session);
  const close = async () => {
    await webdriver(port, 'DELETE', `/session/${session}`).catch(() => null);
    driver.kill('SIGKILL');
  };
  await signIn(page, cloud);
  return { ...page, close };
}

// Openbox as window manager for the test file; every process started ends with the file.
export function useWindowManager() {
  before(async () => {
    startProcess('openbox', []);
    await waitFor('the window manager', async () =>
      /_NET_SUPPORTING_WM_CHECK\(WINDOW\)/.test((await run('xprop', ['-root', '_NET_SUPPORTING_WM_CHECK'])).stdout),
    );
  });
  after(stopAll);
}

// A local cloud on the gateway port the client is built for, and a window
// signed in to it, for the enclosing suite: `{cloud, page}`.
export function useSignedInWindow() {
  const env = {};
  before(async () => {
    env.cloud = await startCloud({ gatewayPort: GATEWAY_PORT });
    env.page = await signedInWindow(env.cloud);
  });
  after(async () => {
    await env.page?.close();
    await env.cloud?.stop();
  });
  return env;
}
