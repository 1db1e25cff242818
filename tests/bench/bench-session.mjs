// A WebKitWebDriver session on a host binary for the benchmarks, waiting
// for its entry page and the bridge.
import { freePort, run, sessionHelpers, startProcess, waitFor, webdriver } from '../desktop/desktop.mjs';

// A WebKitWebDriver on a free port, started with `env` for the hosts it launches.
export async function startDriver(env = {}) {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`], env);
  await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
  return { port, driver };
}

export async function session(port, binary) {
  const created = await webdriver(port, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
  });
  const id = created.sessionId;
  const page = sessionHelpers(port, id);
  const execute = (script) => webdriver(port, 'POST', `/session/${id}/execute/async`, { script, args: [] });
  // A loaded machine needs room for the thousand calls and the scrolling.
  await webdriver(port, 'POST', `/session/${id}/timeouts`, { script: 300000 });
  await waitFor(
    'the entry page',
    async () => (await execute('arguments[0](document.readyState === "complete" && !!window.__desktopShell)')) === true,
  );
  return { id, execute, page };
}

export async function hostPid(binary) {
  const { stdout } = await run('pgrep', ['-n', '-f', `^${binary}`]);
  return Number(stdout.trim());
}

// Ends the session and waits for its host to exit, so the next start is a cold one.
export async function endSession(port, id, binary) {
  await webdriver(port, 'DELETE', `/session/${id}`).catch(() => null);
  await waitFor('the host to end', async () => !(await run('pgrep', ['-f', `^${binary}`])).ok);
}
