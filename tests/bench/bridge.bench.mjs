// The bridge aim alone (tests/bench/bridge.sh): the client's round trip over
// 1,000 calls where the bench of the whole host measures it (the sign-in
// page), signed in (the main frame, where the client makes its calls) and on
// a bare page of the same origin (WebKit's floor in this host), each start
// visiting all three; then the leg-by-leg breakdown under the probe.
import { readFileSync } from 'node:fs';

import { startCloud } from '../support/local-cloud.mjs';
import { build, freePort, run, signIn, startProcess, stopAll, waitFor, webdriver } from '../desktop/desktop.mjs';
import { session } from './bench-session.mjs';
import { bridgeBreakdown, bridgeFloor, bridgeScript, openBarePage } from './bridge.mjs';
import { aimsTable, loadAverage, median } from './figures.mjs';

const runs = Number(process.env.BRIDGE_BENCH_RUNS ?? 3);
const settings = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
const binary = `${build}/host/vtrpcapp-automation`;
const list = (values, digits = 0) => values.map((v) => v.toFixed(digits)).join(', ');

startProcess('openbox', []);
const cloud = await startCloud({ gatewayPort: settings.cloud.gatewayPort });
try {
  const port = await freePort();
  const driver = startProcess('WebKitWebDriver', [`--port=${port}`]);
  await waitFor('the web driver', () => webdriver(port, 'GET', '/status').catch(() => null));
  const figures = { signInPage: [], signedIn: [], bare: [], load: [] };
  for (let i = 0; i < runs; i++) {
    figures.load.push(loadAverage());
    const { id, execute, page } = await session(port, binary);
    figures.signInPage.push(await execute(bridgeScript));
    await signIn(page, cloud);
    figures.signedIn.push(await execute(bridgeScript));
    // The next start must find the sign-in page again, not this session.
    await page.execute('localStorage.clear(); sessionStorage.clear()');
    await openBarePage(execute);
    figures.bare.push(await execute(bridgeScript));
    console.log(
      `  start ${i + 1}: ${figures.signInPage.at(-1).toFixed(0)}, ${figures.signedIn.at(-1).toFixed(0)}, ${figures.bare.at(-1).toFixed(0)} µs`,
    );
    await webdriver(port, 'DELETE', `/session/${id}`).catch(() => null);
    await waitFor('the host to end', async () => !(await run('pgrep', ['-f', `^${binary}`])).ok);
  }
  driver.kill('SIGKILL');
  const line = (text, values) =>
    console.log(`  ${text.padEnd(40)} median ${median(values).toFixed(0).padStart(5)} µs (${list(values)})`);
  console.log(
    `bridge round trip, the client's invoke() (${runs} starts of 1000 calls each; load average ${list(figures.load, 1)}):`,
  );
  line('on the sign-in page', figures.signInPage);
  line('signed in, main frame', figures.signedIn);
  line('bare page of the same origin (floor)', figures.bare);

  const floor = await bridgeFloor();
  await bridgeBreakdown(binary, { signIn: (page) => signIn(page, cloud) });

  console.log(`\naims (medians; load average ${list(figures.load, 1)}):`);
  console.log(
    aimsTable([
      [
        'bridge round trip, sign-in page',
        '< 500 µs',
        `${median(figures.signInPage).toFixed(0)} µs`,
        median(figures.signInPage) < 500,
      ],
      ['bridge round trip, signed in', '< 500 µs', `${median(figures.signedIn).toFixed(0)} µs`, median(figures.signedIn) < 500],
      ["WebKit's floor (bare program)", '< 500 µs', `${median(floor).toFixed(0)} µs`, median(floor) < 500],
    ]),
  );
} finally {
  await cloud.stop();
  stopAll();
}
