// The gateway protocol as the genuine client library speaks it.
import assert from 'node:assert/strict';
import { createHmac } from 'node:crypto';
import { readFileSync } from 'node:fs';
import { mkdir, mkdtemp, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { createClient, httpsRequest } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';

const deployment = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));
let cloud;

before(async () => {
  cloud = await startCloud();
});
after(async () => {
  await cloud?.stop();
});

function sign(body, secret = deployment.cloud.clientSecret) {
  const text = Object.keys(body)
    .sort()
    .filter((key) => body[key])
    .map((key) => `${key}=${body[key]}`)
    .join('&');
  return createHmac('md5', secret).update(text).digest('hex');
}

async function post(body, headers = {}) {
  const response = await fetch(`${cloud.gatewayUrl}/client`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', 'x-serverless-sign': sign(body), ...headers },
    body: JSON.stringify(body),
  });
  assert.equal(response.status, 200);
  return response.json();
}

function authorizeBody(overrides = {}) {
  return {
    method: 'serverless.auth.user.anonymousAuthorize',
    params: '{}',
    spaceId: deployment.cloud.spaceId,
    timestamp: Date.now(),
    ...overrides,
  };
}

test('the library signs in, calls actions and gets the answers through the gateway', async () => {
  const client = await createClient(cloud.gatewayUrl);
  const { answer, session } = await client.signIn({ username: cloud.admin.username, password: cloud.admin.password });
  assert.equal(answer.errCode, 0);
  assert.ok(answer.newToken.tokenExpired > Date.now());
  assert.equal(client.storage.get('uni_id_token_expired'), String(answer.newToken.tokenExpired));
  assert.equal(session.companyInfo.role, 'creator');

  const response = await client.cloud.callFunction({ name: 'pelor-app', data: { action: 'user/getUserInfo', data: {} } });
  assert.equal(response.success, true);
  assert.match(response.requestId, /^req-/);
  assert.equal(response.result.code, 0);
  assert.equal(response.result.data._id, answer.uid);

  const unknownAction = await client.action('no/such/action');
  assert.equal(unknownAction.code, 'ACTION_NOT_FOUND');
  assert.match(unknownAction.message, /no\/such\/action/);

  await assert.rejects(client.cloud.callFunction({ name: 'no-such-fn', data: {} }), (error) => {
    assert.equal(error.code, 'FUNCTION_NOT_FOUND');
    return true;
  });
});

test('a wrong client secret is refused with SIGNATURE_NOT_MATCH', async () => {
  const client = await createClient(cloud.gatewayUrl, { clientSecret: 'not-the-secret-at-all===' });
  await assert.rejects(client.action('user/getUserInfo'), (error) => {
    assert.equal(error.code, 'SIGNATURE_NOT_MATCH');
    return true;
  });
});

test('protocol errors answer HTTP 200 with success false', async (t) => {
  const cases = [
    { name: 'stale timestamp', body: authorizeBody({ timestamp: Date.now() - 11 * 60 * 1000 }), code: 'TIMESTAMP_EXPIRED' },
    { name: 'other space', body: authorizeBody({ spaceId: 'another-space' }), code: 'SPACE_NOT_MATCH' },
    {
      name: 'bad signature',
      body: authorizeBody(),
      headers: { 'x-serverless-sign': '0'.repeat(32) },
      code: 'SIGNATURE_NOT_MATCH',
    },
    {
      name: 'unknown access token',
      body: {
        method: 'serverless.function.runtime.invoke',
        params: '{"functionTarget":"pelor-app","functionArgs":{}}',
        spaceId: deployment.cloud.spaceId,
        timestamp: Date.now(),
        token: 'acc-unknown',
      },
      headers: { 'x-basement-token': 'acc-unknown' },
      code: 'GATEWAY_INVALID_TOKEN',
    },
  ];
  for (const entry of cases) {
    await t.test(entry.name, async () => {
      const answer = await post(entry.body, entry.headers);
      assert.equal(answer.success, false);
      assert.equal(answer.error.code, entry.code);
    });
  }
});

test('answers go out uncompressed to a client that accepts brotli', async () => {
  const body = authorizeBody();
  const response = await fetch(`${cloud.gatewayUrl}/client`, {
    method: 'POST',
    headers: { 'content-type': 'application/json', 'x-serverless-sign': sign(body), 'accept-encoding': 'br, gzip' },
    body: JSON.stringify(body),
  });
  assert.equal(response.headers.get('content-encoding'), null);
  assert.equal(Number(response.headers.get('content-length')), Buffer.byteLength(await response.text()));
});

test('an access token must travel in the header as well as in the signed body', async () => {
  const { data } = await post(authorizeBody());
  const body = {
    method: 'serverless.function.runtime.invoke',
    params:
      '{"functionTarget":"pelor-app","functionArgs":{"action":"login/checkRegister","data":{"type":"mobile","value":"13800000000"}}}',
    spaceId: deployment.cloud.spaceId,
    timestamp: Date.now(),
    token: data.accessToken,
  };
  assert.equal((await post(body)).error.code, 'GATEWAY_INVALID_TOKEN');
  const answer = await post(body, { 'x-basement-token': data.accessToken });
  assert.equal(answer.success, true);
  assert.deepEqual(answer.data, { code: 0, message: '', data: false });
});

test('the library authorises again without a fuss after the cloud forgot its access tokens', async () => {
  const first = await startCloud({ keepData: true });
  let second;
  try {
    const client = await createClient(first.gatewayUrl);
    await client.signIn({ username: first.admin.username, password: first.admin.password });
    await first.stop();
    second = await startCloud({ dataDir: first.dataDir, gatewayPort: first.gatewayPort });
    const answer = await client.action('user/getUserInfo');
    assert.equal(answer.code, 0);
    assert.equal(answer.data.nickname, '管理员');
  } finally {
    await first.stop();
    await second?.stop();
    await rm(first.dataDir, { recursive: true, force: true });
  }
});

test('preflights allow the origin and echo the requested headers', async () => {
  const response = await fetch(`${cloud.gatewayUrl}/client`, {
    method: 'OPTIONS',
    headers: {
      origin: 'app://localhost',
      'access-control-request-method': 'POST',
      'access-control-request-headers': 'content-type,token,x-basement-token,x-serverless-sign',
    },
  });
  assert.equal(response.status, 204);
  assert.equal(response.headers.get('access-control-allow-origin'), 'app://localhost');
  assert.equal(response.headers.get('access-control-allow-headers'), 'content-type,token,x-basement-token,x-serverless-sign');
  assert.match(response.headers.get('access-control-allow-methods'), /POST/);
});

test('the gateway serves the web client, falling back to index.html', async () => {
  const webDir = await mkdtemp(path.join(tmpdir(), 'pelor-web-'));
  await mkdir(path.join(webDir, 'assets'));
  await writeFile(path.join(webDir, 'index.html'), '<!doctype html><title>client</title>');
  await writeFile(path.join(webDir, 'assets', 'app.js'), 'export {}');
  const served = await startCloud({ webDir });
  try {
    const script = await fetch(`${served.gatewayUrl}/assets/app.js`, { headers: { 'accept-encoding': 'br, gzip' } });
    assert.equal(await script.text(), 'export {}');
    assert.match(script.headers.get('content-type'), /javascript/);
    assert.equal(script.headers.get('content-encoding'), null);
    for (const route of ['/', '/sales/orders/ordersList', '/assets/missing.js', '/%2e%2e/%2e%2e/etc/passwd']) {
      const page = await fetch(`${served.gatewayUrl}${route}`);
      assert.equal(await page.text(), '<!doctype html><title>client</title>', route);
    }
  } finally {
    await served.stop();
    await rm(webDir, { recursive: true, force: true });
  }
});

test('usage statistics are accepted', async () => {
  const client = await createClient(cloud.gatewayUrl);
  const receiver = client.cloud.importObject('uni-stat-receiver', { customUI: true });
  assert.equal((await receiver.report({ data: [{ lt: '1', url: '/home' }] })).errCode, 0);
});

test('listening beyond the loopback turns the gateway to HTTPS', async () => {
  const open = await startCloud({ listenBeyondLoopback: true });
  try {
    assert.match(open.gatewayUrl, /^https:\/\//);
    const body = authorizeBody();
    const answer = await httpsRequest(`${open.gatewayUrl}/client`, {
      method: 'POST',
      headers: { 'content-type': 'application/json', 'x-serverless-sign': sign(body) },
      body: JSON.stringify(body),
    });
    assert.equal(JSON.parse(answer.body).success, true);
    await assert.rejects(fetch(`http://127.0.0.1:${open.gatewayPort}/client`, { method: 'POST', body: '{}' }));
  } finally {
    await open.stop();
  }
});

test('a second cloud on a taken port refuses to start instead of sharing it', async () => {
  await assert.rejects(startCloud({ gatewayPort: cloud.gatewayPort }), /exited with 1[\s\S]*cannot listen for the gateway/);
});
