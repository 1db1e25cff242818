// Hostile callers through the real listener: every one is answered with the
// protocol's error, and a genuine signed call is answered afterwards.
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import { readFileSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { after, before, test } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';

const deployment = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
let cloud;

before(async () => {
  cloud = await startCloud();
});
after(async () => {
  await cloud?.stop();
});

function sign(body) {
  const text = Object.keys(body)
    .sort()
    .filter((key) => body[key])
    .map((key) => `${key}=${body[key]}`)
    .join('&');
  return createHmac('md5', deployment.cloud.clientSecret).update(text).digest('hex');
}

function envelope(method, params = '{}', extra = {}) {
  return { method, params, spaceId: deployment.cloud.spaceId, timestamp: Date.now(), ...extra };
}

/**
 * POST /client with any headers (Host and Origin included); resolves
 * {status, headers, json}. A body announced by its length alone is not sent:
 * the server must answer from the headers.
 */
function post(body, headers = {}) {
  const text = typeof body === 'string' ? body : JSON.stringify(body);
  const announced = headers['content-length'] !== undefined;
  return new Promise((resolve, reject) => {
    const request = http.request(
      {
        host: '127.0.0.1',
        port: cloud.gatewayPort,
        path: '/client',
        method: 'POST',
        agent: false,
        headers: { 'content-type': 'application/json', 'content-length': Buffer.byteLength(text), ...headers },
      },
      (response) => {
        const chunks = [];
        response.on('data', (chunk) => chunks.push(chunk));
        response.on('end', () =>
          resolve({ status: response.statusCode, headers: response.headers, json: JSON.parse(Buffer.concat(chunks)) }),
        );
      },
    );
    request.on('error', reject);
    if (announced) request.flushHeaders();
    else request.end(text);
  });
}

async function genuineCallAnswered() {
  const body = envelope('serverless.auth.user.anonymousAuthorize');
  const { json } = await post(body, { 'x-serverless-sign': sign(body) });
  assert.equal(json.success, true);
  assert.match(json.data.accessToken, /^acc-/);
  return json.data.accessToken;
}

const deep = (depth) => `${'['.repeat(depth)}${']'.repeat(depth)}`;

test('hostile requests get the protocol error and leave the server answering', async () => {
  const token = await genuineCallAnswered();
  const signedInvoke = (params) => {
    const body = envelope('serverless.function.runtime.invoke', params, { token });
    return [body, { 'x-serverless-sign': sign(body), 'x-basement-token': token }];
  };
  const cases = [
    [
      'deep array beside a valid space and time',
      `{"spaceId":"${deployment.cloud.spaceId}","timestamp":${Date.now()},"a":${deep(60000)}}`,
      {},
      'INVALID_REQUEST',
    ],
    ['deep object', `${'{"a":'.repeat(60000)}1${'}'.repeat(60000)}`, {}, 'INVALID_REQUEST'],
    ['an array of empty objects', `[${'{},'.repeat(500000)}{}]`, {}, 'INVALID_REQUEST'],
    [
      'deep functionArgs, signed',
      ...signedInvoke(`{"functionTarget":"uni-stat-receiver","functionArgs":${deep(60000)}}`),
      'INVALID_PARAM',
    ],
    [
      'deep statistics params, signed',
      ...signedInvoke(`{"functionTarget":"uni-stat-receiver","functionArgs":{"method":"report","params":${deep(5000)}}}`),
      'INVALID_PARAM',
    ],
    ['body over the limit', '', { 'content-length': 9 * 1024 * 1024 }, 'REQUEST_TOO_LARGE'],
    ['foreign origin', envelope('serverless.auth.user.anonymousAuthorize'), { origin: 'http://evil.example' }, 'INVALID_ORIGIN'],
    [
      'a name rebound to this address',
      envelope('serverless.auth.user.anonymousAuthorize'),
      { host: `evil.example:${cloud.gatewayPort}` },
      'INVALID_HOST',
    ],
    ['method of a wrong type', { ...envelope('x'), method: 7 }, {}, 'INVALID_REQUEST'],
    [
      'timestamp of a wrong type',
      { ...envelope('serverless.auth.user.anonymousAuthorize'), timestamp: 'now' },
      {},
      'TIMESTAMP_EXPIRED',
    ],
  ];
  for (const [name, body, headers, code] of cases) {
    const answer = await post(body, headers);
    assert.equal(answer.status, 200, name);
    assert.equal(answer.json.success, false, name);
    assert.equal(answer.json.error.code, code, name);
    assert.equal(answer.headers['access-control-allow-origin'], undefined, name);
    await genuineCallAnswered();
  }
});

test("only the client's own origins are allowed across origins", async () => {
  const body = envelope('serverless.auth.user.anonymousAuthorize');
  for (const origin of ['app://localhost', cloud.gatewayUrl]) {
    const answer = await post(body, { 'x-serverless-sign': sign(body), origin });
    assert.equal(answer.json.success, true, origin);
    assert.equal(answer.headers['access-control-allow-origin'], origin);
  }
});

function rssMb() {
  return Number(/VmRSS:\s+(\d+) kB/.exec(readFileSync(`/proc/${cloud.pid}/status`, 'utf8'))[1]) / 1024;
}

function openSocket(onOpen) {
  return new Promise((resolve) => {
    const socket = net.connect(cloud.gatewayPort, '127.0.0.1', () => {
      onOpen(socket);
      resolve(socket);
    });
    socket.on('error', () => {});
  });
}

test('trickling and idle connections cost sockets, not the answer to a genuine call', async () => {
  const before = rssMb();
  const trickling = await Promise.all(
    Array.from({ length: 100 }, () =>
      openSocket((socket) => {
        socket.write(`POST /client HTTP/1.1\r\nHost: 127.0.0.1:${cloud.gatewayPort}\r\nContent-Length: 100000\r\n\r\n`);
        socket.timer = setInterval(() => socket.write('x'), 1000);
      }),
    ),
  );
  const idle = await Promise.all(Array.from({ length: 300 }, () => openSocket(() => {})));
  await genuineCallAnswered();

  // A request that does not arrive whole in time loses its connection.
  await new Promise((resolve) => trickling[0].once('close', resolve));
  for (const socket of [...trickling, ...idle]) {
    clearInterval(socket.timer);
    socket.destroy();
  }
  await genuineCallAnswered();
  assert.ok(rssMb() < before + 64, `RSS grew from ${before} MB to ${rssMb()} MB`);
});
