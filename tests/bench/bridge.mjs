// Bridge figures of the host: the round trip of the client's invoke() over
// 1,000 sequential calls, and where its time goes, leg by leg, from the
// preloaded probe (tests/bench/bridge_probe.cpp).
import { readdirSync, readFileSync } from 'node:fs';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { build, run, waitFor } from '../desktop/desktop.mjs';
import { endSession, hostPid, session, startDriver } from './bench-session.mjs';
import { list, loadAverage, median } from './figures.mjs';

// The mean µs of 1,000 sequential calls of `call` (after 50 not counted).
// performance.now() is coarsened to 1 ms in the page, too coarse for one call.
const perCall = (call) => `const done = arguments[arguments.length - 1];
  const call = ${call};
  (async () => {
    for (let k = 0; k < 50; k++) await call();
    const start = performance.now();
    for (let k = 0; k < 1000; k++) await call();
    return (performance.now() - start);
  })().then(done);`;
export const bridgeScript = perCall(`() => window.__desktopShell.invoke('plugin:app|version')`);
// The same request without the client's wrapper, and a request of the
// other custom scheme, whose handler does nothing but look up an asset.
const bareIpcScript = perCall(`() => fetch('ipc://localhost/plugin%3Aapp%7Cversion',
  { method: 'POST', headers: { 'Content-Type': 'application/json' }, body: '{}' }).then((r) => r.text())`);
const assetScript = perCall(`() => fetch('app://localhost/static/css/loading.css', { cache: 'no-store' }).then((r) => r.text())`);

// Calls made while the client still boots (its loading screen animating,
// the sign-in view mounting) would time its start-up, not the bridge.
export const signInPageShown = (page) => page.element('input[placeholder="登录账号或手机号"]');

// WebKit's floor in this host: a page of the app's own origin (a blob: page
// the client makes) with nothing on it, so nothing repaints between calls.
const barePageScript = `const done = arguments[arguments.length - 1];
  location.href = URL.createObjectURL(new Blob(['<!doctype html><meta charset="utf-8"><p>bare</p>'], { type: 'text/html' }));
  done(true);`;

export async function openBarePage(execute) {
  await execute(barePageScript);
  await waitFor(
    'the bare page',
    async () =>
      (await execute(
        'arguments[0](location.protocol === "blob:" && document.readyState === "complete" && !!window.__desktopShell)',
      )) === true,
  );
}

// Times each call of the client alone, on the host's side: the preloaded probe
// records our handler being entered, and a call's round trip is the time
// from its entry to the next call's (the answer's way back, the client's
// promise work, the next request's way in). `events` limits what the probe
// records; without it, it traces every leg into `dir` as well.
export async function callTimer(events = 'E') {
  const dir = await mkdtemp(path.join(tmpdir(), 'bridge-calls-'));
  const env = {
    LD_PRELOAD: `${build}/bench/libbench_bridge_probe.so`,
    BRIDGE_PROBE_LOG: path.join(dir, 'calls'),
    ...(events && { BRIDGE_PROBE_EVENTS: events }),
  };
  // The handler entries of the host `pid` so far, in µs, in call order.
  const entries = (pid) => {
    const name = readdirSync(dir).find((file) => file.endsWith(`.${pid}`));
    if (!name) return [];
    return readFileSync(path.join(dir, name), 'utf8')
      .trim()
      .split('\n')
      .filter((line) => line.startsWith('E '))
      .map((line) => Number(line.split(' ')[1]));
  };
  // The 1,000 calls of bridgeScript in the host `pid`: the mean per call as
  // the page times it, the median of each call's own round trip, the
  // requests that reached the host (1,050 unless the client made its own),
  // and how many calls the host had answered before them.
  const timeCalls = async (execute, pid) => {
    const before = entries(pid).length;
    const mean = await execute(bridgeScript);
    const made = entries(pid).slice(before);
    const timed = made.slice(50, 1050);
    const trips = timed.slice(1).map((t, k) => t - timed[k]);
    return { mean, median: median(trips), requests: made.length, before };
  };
  return { dir, env, timeCalls, remove: () => rm(dir, { recursive: true, force: true }) };
}

const row = (text, values) =>
  console.log(`  ${text.padEnd(62)} median ${median(values).toFixed(0).padStart(5)} µs (${list(values)})`);

function probeEvents(dir) {
  return readdirSync(dir).map((name) => {
    const [, program] = name.split('.');
    const events = readFileSync(path.join(dir, name), 'utf8')
      .trim()
      .split('\n')
      .filter(Boolean)
      .map((line) => {
        const [kind, t, a] = line.split(' ');
        return { kind, t: Number(t), a: Number(a) };
      });
    return { program, events };
  });
}

// The socket a process uses most for `kind`: its IPC channel to the other.
function busiest(events, kind) {
  const counts = new Map();
  for (const e of events) if (e.kind === kind) counts.set(e.a, (counts.get(e.a) ?? 0) + 1);
  return [...counts].sort((x, y) => y[1] - x[1])[0]?.[0];
}

// The latest of the sorted `times` before `t`.
function lastBefore(times, t) {
  let low = 0;
  let high = times.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (times[middle] < t) low = middle + 1;
    else high = middle;
  }
  return low ? times[low - 1] : undefined;
}

const times = (events, kind, fd) =>
  events
    .filter((e) => e.kind === kind && e.a === fd)
    .map((e) => e.t)
    .sort((a, b) => a - b);

// Per call k and the next one, in order: the answer's legs, then the next
// request's way back to our handler.
export function probeLegs(dir, firstCall) {
  const files = probeEvents(dir);
  const host = files.find((f) => f.events.some((e) => e.kind === 'E'));
  const web = files
    .filter((f) => f.program === 'WebKitWebProcess')
    .sort((x, y) => y.events.filter((e) => e.kind === 'R').length - x.events.filter((e) => e.kind === 'R').length)[0];
  const calls = new Map();
  for (const e of host.events) {
    if (!['E', 'F', 'D'].includes(e.kind) || e.a <= firstCall) continue;
    const call = calls.get(e.a) ?? calls.set(e.a, { reads: 0 }).get(e.a);
    if (e.kind === 'E') call.entered = e.t;
    if (e.kind === 'F') call.answered = e.t;
    if (e.kind === 'D') ((call.read = e.t), call.reads++);
  }
  const hostFd = busiest(host.events, 'R');
  const hostIn = times(host.events, 'R', hostFd);
  const webFd = busiest(web.events, 'R');
  const webIn = times(web.events, 'R', webFd);
  const webOut = times(web.events, 'S', webFd);
  const legs = { ours: [], reads: [], toWeb: [], web: [], toHost: [], hop: [], cycle: [], readCount: [] };
  const ids = [...calls.keys()].sort((a, b) => a - b);
  for (const id of ids) {
    const call = calls.get(id);
    const next = calls.get(id + 1);
    if (!next?.entered || !call.read) continue;
    const arrived = lastBefore(hostIn, next.entered);
    const sent = lastBefore(webOut, arrived);
    const answerIn = lastBefore(webIn, sent);
    if (!(answerIn > call.read)) continue;
    legs.ours.push(call.answered - call.entered);
    legs.reads.push(call.read - call.answered);
    legs.toWeb.push(answerIn - call.read);
    legs.web.push(sent - answerIn);
    legs.toHost.push(arrived - sent);
    legs.hop.push(next.entered - arrived);
    legs.cycle.push(next.entered - call.entered);
    legs.readCount.push(call.reads);
  }
  return legs;
}

const mean = (values) => values.reduce((sum, v) => sum + v, 0) / values.length;

function printLegs(title, legs, measured) {
  const line = (text, values) =>
    console.log(
      `    ${text.padEnd(66)} median ${median(values).toFixed(0).padStart(5)} µs, mean ${mean(values).toFixed(0).padStart(5)} µs`,
    );
  console.log(`  ${title}: ${measured.toFixed(0)} µs per call in the page, ${legs.cycle.length} calls traced (probe on)`);
  line('1 host: our handler, entered to answer handed to WebKit', legs.ours);
  line(`2 host: WebKit reads the answer (${median(legs.readCount)} reads, a main-loop turn each)`, legs.reads);
  line('3 answer: last read to its last message in the web process', legs.toWeb);
  line('4 web process: fetch resolves, JS, next fetch sent', legs.web);
  line('5 request: sent by the web process to received by the host', legs.toHost);
  line("6 host: received to our handler entered (WebKit's main-loop hop)", legs.hop);
  line('  whole cycle', legs.cycle);
}

// The same call in the least WebKitGTK program (tests/bench/bridge_floor.cpp).
export async function bridgeFloor(rounds = 3) {
  const load = loadAverage();
  const { stdout } = await run(`${build}/bench/bench_bridge_floor`, [String(rounds)]);
  const figures = JSON.parse(stdout.trim().split('\n').at(-1));
  console.log(
    `bridge round trip in a bare GTK + WebKitGTK program (WebKit's floor; ${rounds} rounds of 1000 calls; load average ${load.toFixed(1)}):`,
  );
  row('fetch() POST of JSON to ipc://, answered at once', figures);
  return figures;
}

// One host under the probe: the client's call, the bare request, an asset
// fetch and the host's legs, on the sign-in page, signed in, and on a bare page.
export async function bridgeBreakdown(binary, { signIn }, rounds = 3) {
  const timer = await callTimer(null);
  const { port, driver } = await startDriver(timer.env);
  const { id, execute, page } = await session(port, binary);
  const pid = await hostPid(binary);
  const places = [
    ['on the sign-in page', () => signInPageShown(page)],
    ['signed in, main frame', () => signIn(page)],
    ['on a bare page of the same origin', () => openBarePage(execute)],
  ];
  for (const [place, reach] of places) {
    await reach();
    const figures = { client: [], bare: [], asset: [], load: [] };
    let traced;
    let requests;
    for (let i = 0; i < rounds; i++) {
      figures.load.push(loadAverage());
      const calls = await timer.timeCalls(execute, pid);
      figures.client.push(calls.mean);
      if (i === rounds - 1) {
        traced = probeLegs(timer.dir, calls.before + 50);
        requests = calls.requests / 1050;
      }
      figures.bare.push(await execute(bareIpcScript));
      figures.asset.push(await execute(assetScript));
    }
    console.log(
      `bridge round trip ${place}, under the probe (${rounds} rounds of 1000 calls; load average ${list(figures.load, 1)}):`,
    );
    row("the client's invoke() of plugin:app|version", figures.client);
    row('the same ipc:// request as a bare fetch', figures.bare);
    row("an app:// asset fetched (WebKit's custom-scheme trip)", figures.asset);
    console.log(`  ipc:// requests reaching the host per call: ${requests.toFixed(2)} (a preflight would add one)`);
    printLegs('legs of the last round', traced, figures.client.at(-1));
  }
  await endSession(port, id, binary);
  driver.kill('SIGKILL');
  await timer.remove();
}
