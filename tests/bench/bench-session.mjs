// A WebKitWebDriver session on a host binary for the benchmarks, waiting
// for its entry page and the bridge.
import { run, sessionHelpers, waitFor, webdriver } from '../desktop/desktop.mjs';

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
