// Hostile load against a local cloud started for the run (by hand, not a
// test): memory around oversized unsigned bodies, a genuine action's rate
// and p99 while slow sockets are open, many simultaneous connections, and an
// administrator's save while anonymous reporters fill the statistics.
//
//   cd tests && PELOR_CLOUD=../build/cloud/pelor-cloud node --import ./support/register-pages.mjs bench/cloud_hostile.mjs
import { execFileSync } from 'node:child_process';
import { createHmac } from 'node:crypto';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import path from 'node:path';
import { createClient } from '../support/cloud-client.mjs';
import { loadAverage } from './figures.mjs';
import { startCloud } from '../support/local-cloud.mjs';

const deployment = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));

function rssMb(pid) {
  const match = /VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${pid}/status`, 'utf8'));
  return Math.round(Number(match[1]) / 1024);
}

function percentile(sorted, fraction) {
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * fraction))];
}

function post(port, body, { timeoutMs = 60_000, headers = {} } = {}) {
  return new Promise((resolve) => {
    const started = performance.now();
    const request = http.request(
      {
        host: '127.0.0.1',
        port,
        path: '/client',
        method: 'POST',
        agent: false,
        headers: { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(body), ...headers },
      },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () => resolve({ ok: true, ms: performance.now() - started, text: Buffer.concat(chunks).toString() }));
      },
    );
    request.setTimeout(timeoutMs, () => request.destroy());
    request.on('error', () => resolve({ ok: false, ms: performance.now() - started }));
    request.end(body);
  });
}

function signed(method, params = '{}', extra = {}) {
  const body = { method, params, spaceId: deployment.cloud.spaceId, timestamp: Date.now(), ...extra };
  const text = Object.keys(body)
    .sort()
    .filter((key) => body[key])
    .map((key) => `${key}=${body[key]}`)
    .join('&');
  return { body: JSON.stringify(body), sign: createHmac('md5', deployment.cloud.clientSecret).update(text).digest('hex') };
}

const signedAuthorize = () => signed('serverless.auth.user.anonymousAuthorize');

async function oversizedBodies(cloud) {
  const huge = `{"spaceId":"x","a":[${'{},'.repeat(16 * 1024 * 1024)}{}]}`;
  const before = rssMb(cloud.pid);
  let peak = before;
  const sampler = setInterval(() => {
    peak = Math.max(peak, rssMb(cloud.pid));
  }, 20);
  await Promise.all([0, 1, 2].map(() => post(cloud.gatewayPort, huge)));
  clearInterval(sampler);
  await new Promise((resolve) => setTimeout(resolve, 1000));
  console.log(
    `3 parallel ${Math.round(huge.length / 1e6)} MB bodies: RSS before ${before} MB, peak ${peak} MB, after ${rssMb(cloud.pid)} MB`,
  );
}

function openSlowSockets(port, count) {
  const sockets = [];
  for (let i = 0; i < count; i += 1) {
    const socket = net.connect(port, '127.0.0.1');
    socket.on('error', () => {});
    socket.write('POST /client HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 100000\r\n');
    const timer = setInterval(() => socket.write('X'), 3000);
    socket.on('close', () => clearInterval(timer));
    sockets.push({ socket, timer });
  }
  return () =>
    sockets.forEach(({ socket, timer }) => {
      clearInterval(timer);
      socket.destroy();
    });
}

async function genuineUnderSlowSockets(cloud) {
  const client = await createClient(cloud.gatewayUrl, { dataDir: cloud.dataDir });
  await client.signIn({ username: cloud.admin.username, password: cloud.admin.password, captcha: '' });
  const close = openSlowSockets(cloud.gatewayPort, 100);
  await new Promise((resolve) => setTimeout(resolve, 500));
  const times = [];
  const until = performance.now() + 5000;
  while (performance.now() < until) {
    const started = performance.now();
    await client.action('user/getUserInfo');
    times.push(performance.now() - started);
  }
  close();
  times.sort((a, b) => a - b);
  console.log(
    `genuine action with 100 slow sockets: ${Math.round(times.length / 5)} calls/s, p50 ${percentile(times, 0.5).toFixed(1)} ms, p99 ${percentile(times, 0.99).toFixed(1)} ms`,
  );
}

async function simultaneous(cloud, count) {
  const results = await Promise.all(
    Array.from({ length: count }, () => {
      const { body, sign } = signedAuthorize();
      return post(cloud.gatewayPort, body, { headers: { 'x-serverless-sign': sign } });
    }),
  );
  const answered = results
    .filter((result) => result.ok)
    .map((result) => result.ms)
    .sort((a, b) => a - b);
  console.log(
    `${count} simultaneous connections: ${answered.length} answered, p50 ${percentile(answered, 0.5).toFixed(0)} ms, p99 ${percentile(answered, 0.99).toFixed(0)} ms`,
  );
}

async function anonymousToken(port) {
  const { body, sign } = signedAuthorize();
  const response = await fetch(`http://127.0.0.1:${port}/client`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', 'x-serverless-sign': sign },
    body,
  });
  return (await response.json()).data.accessToken;
}

// One anonymous reporter: reports of `pages` pages (80 make about 12 KB,
// 120 pass the 16 KB cap and are refused before the store), one after
// another, until `done()`; answers how many were sent.
async function reporter(port, done, pages = 80) {
  const token = await anonymousToken(port);
  const data = Array.from({ length: pages }, (_, i) => ({
    lt: '1',
    url: `/sales/orders/ordersList?page=${i}`,
    ttn: 'x'.repeat(80),
  }));
  const params = JSON.stringify({ functionTarget: 'uni-stat-receiver', functionArgs: { method: 'report', params: [{ data }] } });
  const kept = pages <= 80;
  let sent = 0;
  while (!done()) {
    const { body, sign } = signed('serverless.function.runtime.invoke', params, { token });
    const { text } = await post(port, body, { headers: { 'x-serverless-sign': sign, 'x-basement-token': token } });
    if ((JSON.parse(text ?? '{}').data?.errCode === 0) !== kept) throw new Error(`unexpected answer: ${text}`);
    sent += 1;
  }
  return sent;
}

async function timedSaves(client, seconds) {
  const times = [];
  const until = performance.now() + seconds * 1000;
  for (let i = 0; performance.now() < until; i += 1) {
    const started = performance.now();
    const answer = await client.action('goods/brand/saveBrand', {
      data: { name: `品牌${i}`, sort: 0, state: 1, remark: '' },
      id: '',
    });
    if (answer.code !== 0) throw new Error(JSON.stringify(answer));
    times.push(performance.now() - started);
  }
  return times.sort((a, b) => a - b);
}

const savesLine = (label, times) =>
  `${label}: ${times.length} saves, median ${percentile(times, 0.5).toFixed(1)} ms, p99 ${percentile(times, 0.99).toFixed(1)} ms`;

// The kept 10,000 reports of 12 KB, written beside the running cloud (a
// cloud that scans at every report would take minutes to fill them itself).
function fillReports(cloud) {
  const rows = `WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10000)
    INSERT INTO stat_reports(device_id, body, create_time) SELECT 'bench', printf('%.*c', 12000, 'x'), ${Date.now()} FROM n;`;
  execFileSync('sqlite3', ['-cmd', '.timeout 10000', path.join(cloud.dataDir, 'cloud.sqlite3'), rows]);
}

async function savesWhileReporting(client, cloud, label, reporters, pages, seconds) {
  let stop = false;
  const started = performance.now();
  const reporting = Promise.all(Array.from({ length: reporters }, () => reporter(cloud.gatewayPort, () => stop, pages)));
  const times = await timedSaves(client, seconds);
  stop = true;
  const sent = (await reporting).reduce((a, b) => a + b, 0);
  const perSecond = Math.round(sent / ((performance.now() - started) / 1000));
  console.log(`${savesLine(label, times)}, ${perSecond} reports/s (load ${loadAverage()})`);
}

// An administrator saves a brand in a loop, alone, then while 16 reporters
// send reports the cloud refuses before its store (the floor the requests
// alone cost on this machine), then while they report at the kept cap.
async function savesUnderReporters(cloud, reporters = 16, seconds = 10) {
  const client = await createClient(cloud.gatewayUrl, { dataDir: cloud.dataDir });
  await client.signIn({ username: cloud.admin.username, password: cloud.admin.password, captcha: '' });
  console.log(`${savesLine('brand save alone', await timedSaves(client, 3))} (load ${loadAverage()})`);
  await savesWhileReporting(
    client,
    cloud,
    `brand save, ${reporters} reporters refused before the store`,
    reporters,
    120,
    seconds,
  );
  fillReports(cloud);
  await savesWhileReporting(client, cloud, `brand save, ${reporters} reporters at the kept cap`, reporters, 80, seconds);
}

const cloud = await startCloud();
try {
  await oversizedBodies(cloud);
  await genuineUnderSlowSockets(cloud);
  await simultaneous(cloud, 500);
  await savesUnderReporters(cloud);
} finally {
  await cloud.stop();
}
