// Start-up, memory and bridge figures of the host, driven by WebKitWebDriver
// through the automation build (the same code as the shipped host).
import { readFileSync } from 'node:fs';

import { build, freePort, run, startProcess, stopAll, waitFor, webdriver } from '../desktop/desktop.mjs';

const runs = Number(process.env.HOST_BENCH_RUNS ?? 5);
const clockTicks = Number((await run('getconf', ['CLK_TCK'])).stdout) || 100;
const bootTime = Number(readFileSync('/proc/stat', 'utf8').match(/btime (\d+)/)[1]) * 1000;

// The process start in epoch milliseconds, from /proc (10 ms resolution).
function startedAt(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return bootTime + (Number(fields[19]) / clockTicks) * 1000;
}

function pssKiB(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  return Number(rollup.match(/^Pss:\s+(\d+)/m)[1]);
}

async function children(pid) {
  const { stdout } = await run('ps', ['-o', 'pid=,comm=', '--ppid', String(pid)]);
  return stdout
    .trim()
    .split('\n')
    .filter(Boolean)
    .map((line) => {
      const [child, name] = line.trim().split(/\s+/);
      return { pid: Number(child), name };
    });
}

async function session(port, binary) {
  const created = await webdriver(port, 'POST', '/session', {
    capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary, args: [] } } },
  });
  const id = created.sessionId;
  const execute = (script) => webdriver(port, 'POST', `/session/${id}/execute/async`, { script, args: [] });
  // A loaded machine needs room for the thousand calls and the scrolling.
  await webdriver(port, 'POST', `/session/${id}/timeouts`, { script: 300000 });
  await waitFor(
    'the entry page',
    async () => (await execute('arguments[0](document.readyState === "complete" && !!window.__desktopShell)')) === true,
  );
  return { id, execute };
}

async function hostPid(binary) {
  const { stdout } = await run('pgrep', ['-n', '-f', `^${binary}`]);
  return Number(stdout.trim());
}

// Scrolls a long table (3,000 rows) through in steps of 60 px, one step per
// frame: the frame interval while scrolling.
const scrollScript = `const done = arguments[arguments.length - 1];
  const box = document.createElement('div');
  box.style.cssText = 'position:fixed;inset:0;overflow:auto;z-index:99999;background:#fff';
  const rows = Array.from({ length: 3000 }, (_, i) =>
    '<tr>' + Array.from({ length: 8 }, (_, c) => '<td style="padding:4px 8px;border:1px solid #ddd">商品' + i + '-' + c + '</td>').join('') + '</tr>');
  box.innerHTML = '<table style="border-collapse:collapse">' + rows.join('') + '</table>';
  document.body.append(box);
  const intervals = [];
  let last = 0;
  const step = (now) => {
    if (last) intervals.push(now - last);
    last = now;
    box.scrollTop += 60;
    if (intervals.length < 120 && box.scrollTop + box.clientHeight < box.scrollHeight) requestAnimationFrame(step);
    else { box.remove(); intervals.sort((a, b) => a - b); done(intervals[Math.floor(intervals.length / 2)]); }
  };
  requestAnimationFrame(step);`;

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function measure(label, binary, env, starts = runs) {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`], env);
  await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
  const paints = [];
  const memory = [];
  const roundTrips = [];
  const scrollFrames = [];
  for (let i = 0; i < starts; i++) {
    const { id, execute } = await session(port, binary);
    const pid = await hostPid(binary);
    const paint = await execute(`const done = arguments[arguments.length - 1];
      new PerformanceObserver((list) => done(performance.timeOrigin + list.getEntries()[0].startTime))
        .observe({ type: 'paint', buffered: true });`);
    if (paint) paints.push(paint - startedAt(pid));

    const processes = [{ pid, name: 'host' }, ...(await children(pid))];
    memory.push(processes.map((p) => ({ name: p.name, pss: pssKiB(p.pid) })));

    const perCall = await execute(`const done = arguments[arguments.length - 1];
      (async () => {
        for (let k = 0; k < 50; k++) await window.__desktopShell.invoke('plugin:app|version');
        const start = performance.now();
        for (let k = 0; k < 1000; k++) await window.__desktopShell.invoke('plugin:app|version');
        return (performance.now() - start) / 1000;
      })().then(done);`);
    roundTrips.push(perCall);
    scrollFrames.push(await execute(scrollScript));
    await webdriver(port, 'DELETE', `/session/${id}`).catch(() => null);
    await waitFor('the host to end', async () => !(await run('pgrep', ['-f', `^${binary}`])).ok);
  }
  driver.kill('SIGKILL');

  console.log(`${label}:`);
  console.log(
    `  start to first paint: median ${median(paints).toFixed(0)} ms over ${paints.length} starts (${paints.map((p) => p.toFixed(0)).join(', ')})`,
  );
  const last = memory[memory.length - 1];
  const total = last.reduce((sum, p) => sum + p.pss, 0);
  console.log(
    `  memory (PSS) with the entry page: ${last.map((p) => `${p.name} ${(p.pss / 1024).toFixed(0)} MiB`).join(', ')}; total ${(total / 1024).toFixed(0)} MiB`,
  );
  console.log(`  bridge round trip: median ${(median(roundTrips) * 1000).toFixed(0)} µs per call (1000 sequential calls)`);
  console.log(`  scrolling a 3,000-row table: median frame interval ${median(scrollFrames).toFixed(1)} ms`);
}

// Extra label=binary pairs (automation builds) are measured after this build's.
const binaries = [['this build', `${build}/host/vtrpcapp-automation`], ...process.argv.slice(2).map((pair) => pair.split('='))];

startProcess('openbox', []);
// The first start also activates the notification daemon; it is not counted.
await measure('warm-up', binaries[0][1], {}, 1);
for (const [label, binary] of binaries) {
  await measure(`${label}, default rendering`, binary, {});
  await measure(`${label}, compositing disabled (WEBKIT_DISABLE_COMPOSITING_MODE=1, read by WebKit)`, binary, {
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
  });
}
stopAll();
