// Hostile load against a local cloud started for the run (by hand, not a
// test): memory around oversized unsigned bodies, a genuine action's rate
// and p99 while slow sockets are open, and many simultaneous connections.
//
//   cd tests && PELOR_CLOUD=../build/cloud/pelor-cloud node --import ./support/register-pages.mjs bench/cloud_hostile.mjs
import { createHmac } from 'node:crypto';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { createClient } from '../support/cloud-client.mjs';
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
        response.resume();
        response.on('end', () => resolve({ ok: true, ms: performance.now() - started }));
      },
    );
    request.setTimeout(timeoutMs, () => request.destroy());
    request.on('error', () => resolve({ ok: false, ms: performance.now() - started }));
    request.end(body);
  });
}

function signedAuthorize() {
  const body = {
    method: 'serverless.auth.user.anonymousAuthorize',
    params: '{}',
    spaceId: deployment.cloud.spaceId,
    timestamp: Date.now(),
  };
  const text = Object.keys(body)
    .sort()
    .filter((key) => body[key])
    .map((key) => `${key}=${body[key]}`)
    .join('&');
  return { body: JSON.stringify(body), sign: createHmac('md5', deployment.cloud.clientSecret).update(text).digest('hex') };
}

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

const cloud = await startCloud();
try {
  await oversizedBodies(cloud);
  await genuineUnderSlowSockets(cloud);
  await simultaneous(cloud, 500);
} finally {
  await cloud.stop();
}
