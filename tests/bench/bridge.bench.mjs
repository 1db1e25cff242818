// The bridge aim alone (tests/bench/bridge.sh): the client's round trip over
// 1,000 calls where the bench of the whole host measures it (the sign-in
// page), signed in (the main frame, where the client makes its calls) and on
// a bare page of the same origin (WebKit's floor in this host), each start
// visiting all three, the binaries alternating start by start; then WebKit's
// floor in a bare program and the leg-by-leg breakdown under the probe.
import { readFileSync } from 'node:fs';

import { startCloud } from '../support/local-cloud.mjs';
import { build, signIn, startProcess, stopAll } from '../desktop/desktop.mjs';
import { endSession, session, startDriver } from './bench-session.mjs';
import { bridgeBreakdown, bridgeFloor, bridgeScript, openBarePage, signInPageShown } from './bridge.mjs';
import { aimsTable, list, loadAverage, median } from './figures.mjs';

const runs = Number(process.env.BRIDGE_BENCH_RUNS ?? 3);
const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
// Extra label=binary pairs (automation builds) alternate with this build's.
const binaries = [['this build', `${build}/host/vtrpcapp-automation`], ...process.argv.slice(2).map((pair) => pair.split('='))];

async function oneStart(port, binary, cloud) {
  const { id, execute, page } = await session(port, binary);
  await signInPageShown(page);
  const signInPage = await execute(bridgeScript);
  await signIn(page, cloud);
  const signedIn = await execute(bridgeScript);
  // The next start must find the sign-in page again, not this session.
  await page.execute('localStorage.clear(); sessionStorage.clear()');
  await openBarePage(execute);
  const bare = await execute(bridgeScript);
  await endSession(port, id, binary);
  return { signInPage, signedIn, bare };
}

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
try {
  const { port, driver } = await startDriver();
  const figures = binaries.map(() => ({ signInPage: [], signedIn: [], bare: [], load: [] }));
  for (let i = 0; i < runs; i++)
    for (const [k, [label, binary]] of binaries.entries()) {
      figures[k].load.push(loadAverage());
      const start = await oneStart(port, binary, cloud);
      for (const [place, value] of Object.entries(start)) figures[k][place].push(value);
      console.log(`  ${label}, start ${i + 1}: ${list(Object.values(start))} µs (sign-in page, signed in, bare page)`);
    }
  driver.kill('SIGKILL');
  const line = (text, values) =>
    console.log(`  ${text.padEnd(40)} median ${median(values).toFixed(0).padStart(5)} µs (${list(values)})`);
  for (const [k, [label]] of binaries.entries()) {
    console.log(
      `bridge round trip, the client's invoke(), ${label} (${runs} starts of 1000 calls each; load average ${list(figures[k].load, 1)}):`,
    );
    line('on the sign-in page', figures[k].signInPage);
    line('signed in, main frame', figures[k].signedIn);
    line('bare page of the same origin (floor)', figures[k].bare);
  }

  const floor = await bridgeFloor();
  await bridgeBreakdown(binaries[0][1], { signIn: (page) => signIn(page, cloud) });

  const [ours] = figures;
  console.log(`\naims of this build (medians; load average ${list(ours.load, 1)}):`);
  const aim = (text, values) => [text, '< 500 µs', `${median(values).toFixed(0)} µs`, median(values) < 500];
  console.log(
    aimsTable([
      aim('bridge round trip, sign-in page', ours.signInPage),
      aim('bridge round trip, signed in', ours.signedIn),
      aim("WebKit's floor (bare program)", floor),
    ]),
  );
} finally {
  await cloud.stop();
  stopAll();
}
