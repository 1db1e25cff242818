// Start-up of the shipped host and of the baseline program, alternating,
// each start watched by frame_watch with the step recorder preloaded; then
// the entry page's own marks, read through the automation build. Prints
// figures only.
import { mkdtemp, readFile, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { build, openPage, run, waitFor } from '../desktop/desktop.mjs';
import { aimsTable, loadAverage, median } from './figures.mjs';

const starts = Number(process.env.STARTUP_RUNS ?? 5);
// A start ends once the window has stayed still this long after its first
// content, or at the limit.
// The loading screen counts as still: on a loaded machine the client may take
// seconds to replace it.
const quietMs = Number(process.env.STARTUP_QUIET_MS ?? 10000);
const limitMs = Number(process.env.STARTUP_LIMIT_MS ?? 30000);
const baseline = { label: 'baseline', binary: `${build}/bench/bench_baseline_window` };
const host = { label: 'vtrpcapp', binary: `${build}/host/vtrpcapp` };
const programs = [
  baseline,
  host,
  ...process.argv.slice(2).map((pair) => {
    const [label, binary] = pair.split('=');
    return { label, binary };
  }),
];
// The host's steps in the order they happen; the web process notes itself
// once it runs (after its libraries are loaded).
const steps = [
  ['loaded', 'host libraries loaded, main() next'],
  ['context-built', 'context built on its thread'],
  ['gtk-started', 'GTK started'],
  ['web-context-creation-began', 'web context creation began'],
  ['web-context-created', 'web context created'],
  ['event-loop-started', 'event loop started'],
  ['window-creation-began', 'main window creation began'],
  ['navigation-requested', 'web view created, first navigation asked'],
  ['web-process-launched', 'web process launched'],
  ['window-presented', 'window presented'],
  ['web-process-running', 'web process running'],
  ['first-asset-served', 'index.html served from the asset table'],
];
const scratch = await mkdtemp(path.join(tmpdir(), 'startup-steps-'));
let startCount = 0;

// The steps of one start, in ms from its launch.
async function readSteps(log, clockStart) {
  const text = await readFile(log, 'utf8').catch(() => '');
  const found = { served: [] };
  for (const line of text.trim().split('\n').filter(Boolean)) {
    const [, program, step, at] = line.split(' ');
    const name = program === 'WebKitWebProcess' && step === 'loaded' ? 'web-process-running' : step;
    if (name === 'asset-served') found.served.push(Number(at) - clockStart);
    else if (program !== 'frame_watch' && found[name] === undefined) found[name] = Number(at) - clockStart;
  }
  return found;
}

async function watch(binary, env) {
  const log = path.join(scratch, `${startCount++}.log`);
  const { stdout, stderr, ok } = await run('env', [
    ...env,
    `LD_PRELOAD=${build}/bench/libbench_start_steps.so`,
    `START_STEPS_LOG=${log}`,
    `${build}/bench/frame_watch`,
    String(quietMs),
    String(limitMs),
    binary,
  ]);
  if (!ok) throw new Error(stderr);
  const result = JSON.parse(stdout.trim().split('\n').pop());
  return { ...result, steps: await readSteps(log, result.clock_start), load: loadAverage() };
}

const show = (values) =>
  `median ${median(values).toFixed(0)} ms (${values.map((v) => (v < 0 ? 'not reached' : v.toFixed(0))).join(', ')})`;

function printSteps(list) {
  console.log('  vtrpcapp, step by step (median ms from launch, in order; the gap to the step before):');
  const rows = [
    ...steps.map(([key, text]) => [text, median(list.map((r) => r.steps[key] ?? -1))]),
    ['window mapped', median(list.map((r) => r.mapped))],
    ['first content (the loading screen)', median(list.map((r) => r.first_content))],
    ['first page rendered', median(list.map((r) => r.settled))],
    ['last file served from the asset table', median(list.map((r) => r.steps.served.at(-1) ?? -1))],
  ].sort((a, b) => a[1] - b[1]);
  let before = 0;
  for (const [text, at] of rows) {
    console.log(`    ${text.padEnd(44)} ${at.toFixed(0).padStart(6)} ${`(+${(at - before).toFixed(0)})`.padStart(8)}`);
    before = at;
  }
  const served = list.map((r) => r.steps.served.length);
  console.log(`    files served from the asset table in a start: median ${median(served)} (${served.join(', ')})`);
}

async function rotation(title, env) {
  const results = new Map(programs.map((p) => [p.label, []]));
  // The first start of each activates services and fills caches: not counted.
  for (const program of programs) await watch(program.binary, env);
  for (let i = 0; i < starts; i++)
    for (const program of programs) results.get(program.label).push(await watch(program.binary, env));

  const loads = [...results.values()].flat().map((r) => r.load.toFixed(1));
  console.log(`${title} (${starts} starts each, alternating; ms from launch; load average ${loads.join(', ')}):`);
  const baseFirst = median(results.get(baseline.label).map((r) => r.first_content));
  const ratios = {};
  for (const { label } of programs) {
    const list = results.get(label);
    const first = list.map((r) => r.first_content);
    const settled = list.map((r) => r.settled);
    ratios[label] = { first: median(first) / baseFirst, settled: median(settled) / baseFirst };
    console.log(`  ${label}:`);
    console.log(`    window mapped:       ${show(list.map((r) => r.mapped))}`);
    console.log(`    first content:       ${show(first)}, ${ratios[label].first.toFixed(2)}x baseline`);
    console.log(`    first page rendered: ${show(settled)}, ${ratios[label].settled.toFixed(2)}x baseline`);
  }
  printSteps(results.get(host.label));
  return ratios[host.label];
}

// The page's own view of one start: navigation, first paint and the
// client's start-up marks, from the automation build (the same code).
async function marks() {
  const page = await openPage(`${build}/host/vtrpcapp-automation`);
  try {
    await waitFor('the sign-in page', () =>
      page.execute(`arguments[0](performance.getEntriesByName('sign-in-painted').length > 0)`),
    );
    const entries = await page.execute(`arguments[0]([
      ...performance.getEntriesByType('navigation').flatMap((n) => [
        ['response end', n.responseEnd], ['dom interactive', n.domInteractive], ['dom content loaded', n.domContentLoadedEventEnd]]),
      ...performance.getEntriesByType('paint').map((e) => [e.name, e.startTime]),
      ...performance.getEntriesByType('mark').map((e) => [e.name, e.startTime]),
    ].sort((a, b) => a[1] - b[1]))`);
    console.log('page marks of one start (ms from navigation start):');
    for (const [name, at] of entries) console.log(`  ${name}: ${at.toFixed(0)}`);
  } finally {
    await page.close();
  }
}

try {
  const ratios = await rotation('default rendering', []);
  if (process.env.STARTUP_NO_COMPOSITING !== '0')
    await rotation('compositing disabled (WEBKIT_DISABLE_COMPOSITING_MODE=1)', ['WEBKIT_DISABLE_COMPOSITING_MODE=1']);
  await marks();
  console.log('\naims (default rendering, medians against the baseline of the same run):');
  console.log(
    aimsTable([
      ['first content / baseline first paint', '<= 1.1x', `${ratios.first.toFixed(2)}x`, ratios.first <= 1.1],
      ['sign-in page rendered / baseline first paint', '<= 1.4x', `${ratios.settled.toFixed(2)}x`, ratios.settled <= 1.4],
    ]),
  );
} finally {
  await rm(scratch, { recursive: true, force: true });
}
