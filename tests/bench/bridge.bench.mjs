// The bridge aim alone (tests/bench/bridge.sh): the median round trip of
// 1,000 calls of the client's invoke(), each call timed on its own, on the
// sign-in page, signed in (the main frame, where the client makes its calls)
// and on a bare page of the same origin (WebKit's floor in this host), each
// start visiting all three, the binaries alternating start by start; then
// WebKit's floor in a bare program and the leg-by-leg breakdown under the probe.
import { readFileSync } from 'node:fs';

import { startCloud } from '../support/local-cloud.mjs';
import { build, signIn, startProcess, stopAll } from '../desktop/desktop.mjs';
import { endSession, hostPid, session, startDriver } from './bench-session.mjs';
import { bridgeBreakdown, bridgeFloor, callTimer, openBarePage, signInPageShown } from './bridge.mjs';
import { aimsTable, list, loadAverage, median } from './figures.mjs';

const runs = Number(process.env.BRIDGE_BENCH_RUNS ?? 3);
const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
// Extra label=binary pairs (automation builds) alternate with this build's.
const binaries = [['this build', `${build}/host/vtrpcapp-automation`], ...process.argv.slice(2).map((pair) => pair.split('='))];

async function oneStart(port, binary, cloud, timeCalls) {
  const { id, execute, page } = await session(port, binary);
  const pid = await hostPid(binary);
  await signInPageShown(page);
  const signInPage = await timeCalls(execute, pid);
  await signIn(page, cloud);
  const signedIn = await timeCalls(execute, pid);
  // The next start must find the sign-in page again, not this session.
  await page.execute('localStorage.clear(); sessionStorage.clear()');
  await openBarePage(execute);
  const bare = await timeCalls(execute, pid);
  await endSession(port, id, binary);
  return { signInPage, signedIn, bare };
}

const places = [
  ['signInPage', 'on the sign-in page'],
  ['signedIn', 'signed in, main frame'],
  ['bare', 'bare page of the same origin (floor)'],
];

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
const timer = await callTimer();
try {
  const { port, driver } = await startDriver(timer.env);
  const figures = binaries.map(() => ({ signInPage: [], signedIn: [], bare: [], load: [] }));
  for (let i = 0; i < runs; i++)
    for (const [k, [label, binary]] of binaries.entries()) {
      figures[k].load.push(loadAverage());
      const start = await oneStart(port, binary, cloud, timer.timeCalls);
      for (const [place] of places) figures[k][place].push(start[place]);
      const shown = places.map(([place]) => `${start[place].median.toFixed(0)} (mean ${start[place].mean.toFixed(0)})`);
      console.log(`  ${label}, start ${i + 1}: ${shown.join(', ')} µs (sign-in page, signed in, bare page)`);
      const extra = places.filter(([place]) => start[place].requests !== 1050);
      for (const [place, text] of extra) console.log(`    ${text}: ${start[place].requests} requests reached the host, not 1050`);
    }
  driver.kill('SIGKILL');
  const of = (values, key) => values.map((v) => v[key]);
  const line = (text, values) =>
    console.log(
      `  ${text.padEnd(40)} median ${median(of(values, 'median')).toFixed(0).padStart(5)} µs (${list(of(values, 'median'))}); ` +
        `mean per call ${median(of(values, 'mean')).toFixed(0)} µs (${list(of(values, 'mean'))})`,
    );
  for (const [k, [label]] of binaries.entries()) {
    console.log(
      `bridge round trip, the client's invoke(), ${label}: each start's median of 1000 calls, timed one by one on the host's side ` +
        `(${runs} starts; load average ${list(figures[k].load, 1)}):`,
    );
    for (const [place, text] of places) line(text, figures[k][place]);
  }

  await bridgeFloor();
  await bridgeBreakdown(binaries[0][1], { signIn: (page) => signIn(page, cloud) });

  const [ours] = figures;
  console.log(`\naims of this build (medians; load average ${list(ours.load, 1)}):`);
  const aim = (text, values) => [text, '< 500 µs', `${median(values).toFixed(0)} µs`, median(values) < 500];
  console.log(
    aimsTable([
      aim('bridge round trip, sign-in page (median call)', of(ours.signInPage, 'median')),
      aim('bridge round trip, signed in (median call)', of(ours.signedIn, 'median')),
    ]),
  );
} finally {
  await timer.remove();
  await cloud.stop();
  stopAll();
}
