// Start-up of the shipped host and of the baseline program, alternating,
// each start watched by frame_watch; then the entry page's own marks,
// read through the automation build. Prints figures only.
import { build, openPage, run, waitFor } from '../desktop/desktop.mjs';

const starts = Number(process.env.STARTUP_RUNS ?? 5);
// A start ends once the window has stayed still this long after its first
// content, or at the limit.
// The loading screen counts as still: on a loaded machine the client may take
// seconds to replace it.
const quietMs = Number(process.env.STARTUP_QUIET_MS ?? 10000);
const limitMs = Number(process.env.STARTUP_LIMIT_MS ?? 30000);
const baseline = { label: 'baseline', binary: `${build}/bench/bench_baseline_window` };
const programs = [
  baseline,
  { label: 'vtrpcapp', binary: `${build}/host/vtrpcapp` },
  ...process.argv.slice(2).map((pair) => {
    const [label, binary] = pair.split('=');
    return { label, binary };
  }),
];

async function watch(binary, env) {
  const { stdout, stderr, ok } = await run('env', [
    ...env,
    `${build}/bench/frame_watch`,
    String(quietMs),
    String(limitMs),
    binary,
  ]);
  if (!ok) throw new Error(stderr);
  return JSON.parse(stdout.trim().split('\n').pop());
}

// A start that never reached the point reports -1; it is left out of the median.
const median = (values) => {
  const reached = values.filter((v) => v >= 0).sort((a, b) => a - b);
  return reached.length ? reached[Math.floor(reached.length / 2)] : NaN;
};
const show = (values) =>
  `median ${median(values).toFixed(0)} ms (${values.map((v) => (v < 0 ? 'not reached' : v.toFixed(0))).join(', ')})`;

async function rotation(title, env) {
  const results = new Map(programs.map((p) => [p.label, []]));
  // The first start of each activates services and fills caches: not counted.
  for (const program of programs) await watch(program.binary, env);
  for (let i = 0; i < starts; i++)
    for (const program of programs) results.get(program.label).push(await watch(program.binary, env));

  console.log(`${title} (${starts} starts each, alternating; ms from launch):`);
  const base = results.get(baseline.label);
  const baseFirst = median(base.map((r) => r.first_content));
  for (const { label } of programs) {
    const list = results.get(label);
    const first = list.map((r) => r.first_content);
    const settled = list.map((r) => r.settled);
    console.log(`  ${label}:`);
    console.log(`    window mapped:       ${show(list.map((r) => r.mapped))}`);
    console.log(`    first content:       ${show(first)}, ${(median(first) / baseFirst).toFixed(2)}x baseline`);
    console.log(`    first page rendered: ${show(settled)}, ${(median(settled) / baseFirst).toFixed(2)}x baseline`);
  }
}

// The page's own view of one start: navigation, first paint and the
// client's start-up marks, from the automation build (the same code).
async function marks() {
  const page = await openPage(`${build}/host/vtrpcapp-automation`);
  try {
    await waitFor('the sign-in page', () => page.execute(`arguments[0](!!document.querySelector('input'))`));
    const entries = await page.execute(`arguments[0]([
      ...performance.getEntriesByType('navigation').map((n) => ['dom interactive', n.domInteractive]),
      ...performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]),
      ...performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]),
    ])`);
    console.log('page marks of one start (ms from navigation start):');
    for (const [name, at] of entries) console.log(`  ${name}: ${at.toFixed(0)}`);
  } finally {
    await page.close();
  }
}

await rotation('default rendering', []);
if (process.env.STARTUP_NO_COMPOSITING !== '0')
  await rotation('compositing disabled (WEBKIT_DISABLE_COMPOSITING_MODE=1)', ['WEBKIT_DISABLE_COMPOSITING_MODE=1']);
await marks();
