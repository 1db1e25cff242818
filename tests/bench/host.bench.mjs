// Start-up, memory and bridge figures of the host, driven by WebKitWebDriver
// through the automation build (the same code as the shipped host), against
// a local cloud for the signed-in figures.
import { readFileSync, readdirSync, statSync } from 'node:fs';

import { startCloud } from '../support/local-cloud.mjs';
import { build, run, signIn, startProcess, stopAll, waitFor } from '../desktop/desktop.mjs';
import { endSession, hostPid, session, startDriver } from './bench-session.mjs';
import { bridgeBreakdown, bridgeFloor, bridgeScript, signInPageShown } from './bridge.mjs';
import { aimsTable, list, loadAverage, median } from './figures.mjs';

const runs = Number(process.env.HOST_BENCH_RUNS ?? 5);
// Memory is read once the three pages show, and again after this long idle,
// once the pages' own timers and collections have run.
const idleMs = Number(process.env.HOST_BENCH_IDLE_MS ?? 10000);
const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const pages = ['#/goods/index', '#/store/index', '#/sales/orders/ordersList'];
const clockTicks = Number((await run('getconf', ['CLK_TCK'])).stdout) || 100;
const bootTime = Number(readFileSync('/proc/stat', 'utf8').match(/btime (\d+)/)[1]) * 1000;

// The process start in epoch milliseconds, from /proc (10 ms resolution).
function startedAt(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
  return bootTime + (Number(fields[19]) / clockTicks) * 1000;
}

// PSS, and its anonymous part: the libraries' share of PSS moves with how
// many other processes map them, the anonymous part is the process's own.
function pssKiB(pid) {
  const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
  const field = (name) => Number(rollup.match(new RegExp(`^${name}:\\s+(\\d+)`, 'm'))[1]);
  return { pss: field('Pss'), anon: field('Pss_Anon') };
}

// PSS of the GL stack (Mesa's EGL and DRI driver, LLVM) mapped into a
// process, in KiB: WebKit opens an EGL display in every web process.
function glStackKiB(pid) {
  let gl = false;
  let sum = 0;
  for (const line of readFileSync(`/proc/${pid}/smaps`, 'utf8').split('\n')) {
    const mapping = line.match(/^[0-9a-f]+-[0-9a-f]+ /);
    if (mapping) gl = /libLLVM|\/dri\/|libEGL_mesa|libglapi|libgallium/.test(line);
    else if (gl && line.startsWith('Pss:')) sum += Number(line.split(/\s+/)[1]);
  }
  return sum;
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

// PSS of the host and every process it started, in KiB.
async function memoryOf(pid) {
  const processes = [{ pid, name: 'host' }, ...(await children(pid))];
  return processes.map((p) => ({ name: p.name, ...pssKiB(p.pid), gl: glStackKiB(p.pid) }));
}

// Opens each page as a tab of the main frame and waits until its table shows
// and the page transition has ended.
async function openTabs(page) {
  for (const hash of pages) {
    await page.execute(`location.hash = '${hash}'`);
    await waitFor(`the page ${hash}`, () =>
      page.execute(`return location.hash.startsWith('${hash}') && !!document.querySelector('.app-main .arco-table')
        && !document.querySelector('.app-main [class*="-leave-active"], .app-main [class*="-enter-active"]')`),
    );
  }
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

// Script work the client does itself: its spreadsheet library (the chunk
// the build embedded) writes 3,000 lines of eight columns to a workbook and
// reads them back. JavaScriptCore's tiers show here, not in the page figures.
const spreadsheetChunk = readdirSync(new URL('../../web/dist/static/js', import.meta.url)).find((name) =>
  /^xlsx-.*\.js$/.test(name),
);
const spreadsheetScript = `const done = arguments[arguments.length - 1];
  import('/static/js/${spreadsheetChunk}').then((X) => {
    const start = performance.now();
    const rows = Array.from({ length: 3000 }, (_, i) => ['SP' + i, '商品' + i, '规格' + (i % 13), '个', i % 97, ((i * 17) % 1000) / 7, '仓库' + (i % 5), '备注']);
    const book = X.utils.book_new();
    X.utils.book_append_sheet(book, X.utils.aoa_to_sheet(rows), 'lines');
    const back = X.utils.sheet_to_json(X.read(X.write(book, { type: 'array', bookType: 'xlsx' }), { type: 'array' }).Sheets.lines, { header: 1 });
    done(back.length === rows.length ? performance.now() - start : -1);
  }, () => done(-1));`;

const mib = (kib) => (kib / 1024).toFixed(0);
const total = (memory) => memory.reduce((sum, p) => sum + p.pss, 0);
const anonymous = (memory) => memory.reduce((sum, p) => sum + p.anon, 0);
const byProcess = (memory) => memory.map((p) => `${p.name} ${mib(p.pss)}${p.gl ? ` (GL stack ${mib(p.gl)})` : ''}`).join(', ');

async function measure(label, binary, env, cloud, starts = runs) {
  const { port, driver } = await startDriver(env);
  const figures = {
    paints: [],
    entry: [],
    signedIn: [],
    idle: [],
    idleAnon: [],
    roundTrips: [],
    signedInRoundTrips: [],
    scrollFrames: [],
    spreadsheet: [],
    load: [],
  };
  let lastIdle = [];
  for (let i = 0; i < starts; i++) {
    figures.load.push(loadAverage());
    const { id, execute, page } = await session(port, binary);
    const pid = await hostPid(binary);
    const paint = await execute(`const done = arguments[arguments.length - 1];
      new PerformanceObserver((list) => done(performance.timeOrigin + list.getEntries()[0].startTime))
        .observe({ type: 'paint', buffered: true });`);
    if (paint) figures.paints.push(paint - startedAt(pid));
    // The first paint is the loading screen: the sign-in page comes later.
    await signInPageShown(page);
    figures.entry.push(total(await memoryOf(pid)));
    figures.roundTrips.push(await execute(bridgeScript));

    await signIn(page, cloud);
    await openTabs(page);
    figures.signedIn.push(total(await memoryOf(pid)));
    await new Promise((resolve) => setTimeout(resolve, idleMs));
    lastIdle = await memoryOf(pid);
    figures.idle.push(total(lastIdle));
    figures.idleAnon.push(anonymous(lastIdle));
    figures.signedInRoundTrips.push(await execute(bridgeScript));
    // Timed after the memory readings: its long table would otherwise be
    // counted in the signed-in memory.
    figures.scrollFrames.push(await execute(scrollScript));
    figures.spreadsheet.push(await execute(spreadsheetScript));

    // The next start must find the sign-in page again, not this session.
    await page.execute('localStorage.clear(); sessionStorage.clear()');
    await endSession(port, id, binary);
  }
  driver.kill('SIGKILL');

  console.log(`${label} (${starts} starts; load average ${list(figures.load, 1)}):`);
  console.log(`  start to first paint: median ${median(figures.paints).toFixed(0)} ms (${list(figures.paints)})`);
  console.log(`  PSS with the sign-in page: median ${mib(median(figures.entry))} MiB (${figures.entry.map(mib).join(', ')})`);
  console.log(
    `  PSS signed in, ${pages.length} tabs open: median ${mib(median(figures.signedIn))} MiB at once (${figures.signedIn.map(mib).join(', ')}), ` +
      `${mib(median(figures.idle))} MiB after ${idleMs / 1000} s idle (${figures.idle.map(mib).join(', ')}), anonymous part ${mib(median(figures.idleAnon))} MiB (${figures.idleAnon.map(mib).join(', ')}); last start by process (MiB): ${byProcess(lastIdle)}`,
  );
  console.log(
    `  bridge round trip, mean per call over 1000 sequential calls (its aim, the median call, is bridge.sh's): ${median(figures.roundTrips).toFixed(0)} µs on the sign-in page (${list(figures.roundTrips)}), ` +
      `${median(figures.signedInRoundTrips).toFixed(0)} µs signed in (${list(figures.signedInRoundTrips)})`,
  );
  console.log(
    `  scrolling a 3,000-row table: median frame interval ${median(figures.scrollFrames).toFixed(1)} ms (${list(figures.scrollFrames, 1)})`,
  );
  console.log(
    `  workbook of 3,000 lines written and read back: median ${median(figures.spreadsheet).toFixed(0)} ms (${list(figures.spreadsheet)})`,
  );
  return figures;
}

// Extra label=binary pairs (automation builds) are measured after this build's.
const binaries = [['this build', `${build}/host/vtrpcapp-automation`], ...process.argv.slice(2).map((pair) => pair.split('='))];

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
try {
  // The first start also activates the notification daemon; it is not counted.
  await measure('warm-up', binaries[0][1], {}, cloud, 1);
  const results = [];
  for (const [label, binary] of binaries) results.push([label, await measure(label, binary, {}, cloud)]);
  await bridgeBreakdown(binaries[0][1], { signIn: (page) => signIn(page, cloud) });
  await bridgeFloor();

  const executable = statSync(`${build}/host/vtrpcapp`).size;
  const [, ours] = results[0];
  console.log(`\naims of this build (medians; load average during the run ${list(ours.load, 1)}):`);
  console.log(
    aimsTable([
      ['PSS, sign-in page', '< 200 MiB', `${mib(median(ours.entry))} MiB`, median(ours.entry) < 200 * 1024],
      ['PSS, signed in with 3 tabs', '< 250 MiB', `${mib(median(ours.idle))} MiB`, median(ours.idle) < 250 * 1024],
      ['executable', '< 8 MB', `${(executable / 1e6).toFixed(2)} MB`, executable < 8e6],
    ]),
  );
} finally {
  await cloud.stop();
  stopAll();
}
