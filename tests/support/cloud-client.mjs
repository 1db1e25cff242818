// The genuine cloud client library, driven from Node through a `uni` object
// that behaves like the web client's: JSON over fetch, answers always
// completed with status 200, the session token header on calls to the
// endpoint only, and uploads as multipart forms over HTTPS.
import { execFileSync } from 'node:child_process';
import { createHash, randomBytes } from 'node:crypto';
import { readFileSync } from 'node:fs';
import https from 'node:https';
import path from 'node:path';
import { certificateFile } from './local-cloud.mjs';

const deployment = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8'));

function multipartBody(fields, file) {
  const boundary = `----pelor${randomBytes(12).toString('hex')}`;
  const parts = [];
  for (const [name, value] of Object.entries(fields)) {
    parts.push(Buffer.from(`--${boundary}\r\nContent-Disposition: form-data; name="${name}"\r\n\r\n${value}\r\n`));
  }
  parts.push(
    Buffer.from(
      `--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="${file.name}"\r\n` +
        'Content-Type: application/octet-stream\r\n\r\n',
    ),
  );
  parts.push(Buffer.from(file.content), Buffer.from(`\r\n--${boundary}--\r\n`));
  return { body: Buffer.concat(parts), type: `multipart/form-data; boundary=${boundary}` };
}

const captchaAlphabet = 'ABCDEFGHJKLMNPQRSTUVWXYZ23456789';

/** The pending captcha answer of a device, found from its stored hash. */
export function captchaAnswer(dataDir, device, scene) {
  const sql = `SELECT answer_hash FROM captchas WHERE device_id = '${device}' AND scene = '${scene}'`;
  const hash = execFileSync('sqlite3', [path.join(dataDir, 'cloud.sqlite3'), sql], { encoding: 'utf8' }).trim();
  for (const a of captchaAlphabet)
    for (const b of captchaAlphabet)
      for (const c of captchaAlphabet)
        for (const d of captchaAlphabet) {
          const answer = a + b + c + d;
          if (createHash('sha256').update(answer).digest('hex') === hash) return answer;
        }
  throw new Error(`no pending captcha for ${scene}`);
}

/** GET or POST over HTTPS trusting the local cloud's certificate. */
export function httpsRequest(url, { method = 'GET', headers = {}, body } = {}) {
  return new Promise((resolve, reject) => {
    const request = https.request(url, { method, headers, ca: readFileSync(certificateFile) }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    request.on('error', reject);
    request.end(body);
  });
}

// The library keeps references to `uni`'s functions, so there is one `uni`
// whose storage is that of the client made last.
const current = { endpoint: '', storage: new Map() };
const deviceId = `dev-${randomBytes(6).toString('hex')}`;

function installUni(endpoint, storage) {
  current.endpoint = endpoint;
  current.storage = storage;
  globalThis.uni ??= {
    getStorageSync: (key) => current.storage.get(key) ?? '',
    setStorageSync: (key, value) => current.storage.set(key, typeof value === 'string' ? value : JSON.stringify(value)),
    removeStorageSync: (key) => current.storage.delete(key),
    getSystemInfoSync: () => ({
      appId: deployment.app.appId,
      appName: 'pelor-tests',
      appVersion: '1.0.0',
      appLanguage: 'zh-CN',
      deviceId,
      deviceModel: 'PC',
      deviceType: 'pc',
      uniPlatform: 'web',
      platform: 'web',
      browserName: 'node',
      browserVersion: process.versions.node,
      ua: `node/${process.versions.node}`,
    }),
    request({ url, method = 'POST', data, header = {}, complete, success, fail }) {
      const headers = { ...header, 'content-type': 'application/json' };
      const token = current.storage.get('uni_id_token');
      if (token && url.startsWith(current.endpoint)) headers.token = token;
      fetch(url, { method, headers, body: JSON.stringify(data) })
        .then(async (response) => {
          const answer = { data: await response.json(), statusCode: 200, header };
          success?.(answer);
          complete?.(answer);
        })
        .catch((error) => {
          fail?.({ errMsg: error.message });
          complete?.({ errMsg: error.message });
        });
    },
    uploadFile({ url, filePath, formData = {}, header = {}, success, fail, complete }) {
      const { body, type } = multipartBody(formData, filePath);
      httpsRequest(url, { method: 'POST', headers: { ...header, 'content-type': type }, body })
        .then((response) => {
          if (response.status >= 400) throw new Error(`upload failed with ${response.status}`);
          const answer = { data: response.body.toString(), statusCode: response.status, header };
          success?.(answer);
          complete?.(answer);
        })
        .catch((error) => {
          fail?.({ errMsg: error.message });
          complete?.({ errMsg: error.message });
        });
      return { onProgressUpdate() {} };
    },
  };
}

/**
 * A client of the local cloud at `gatewayUrl`, with its own storage. Only
 * the client made last can call: they share the global `uni`.
 */
export async function createClient(gatewayUrl, { clientSecret = deployment.cloud.clientSecret, dataDir } = {}) {
  const storage = new Map();
  installUni(gatewayUrl, storage);
  const { default: uniCloud } = await import('@dcloudio/uni-cloud/dist/uni-cloud.es.js');
  const cloud = uniCloud.init({
    provider: 'aliyun',
    spaceName: deployment.cloud.spaceName,
    spaceId: deployment.cloud.spaceId,
    clientSecret,
    endpoint: gatewayUrl,
  });
  const identity = cloud.importObject('uni-id-co', { customUI: true });
  const captcha = cloud.importObject('uni-captcha-co', { customUI: true });

  /** Calls an action; resolves with its CloudResult. */
  async function action(
    path,
    data = {},
    { target = 'pelor-app', companyId = storage.get('uni_company_id') ?? null, token } = {},
  ) {
    const envelope = { action: path, data, companyId };
    if (token !== undefined) envelope.uniIdToken = token;
    const response = await cloud.callFunction({ name: target, data: envelope });
    return response.result;
  }

  /** Signs in and loads the session as the web client does. */
  async function signIn(account) {
    const answer = await identity.login(account);
    storage.set('uni_id_token', answer.newToken.token);
    const session = await action('user/getUserLoginInfo');
    storage.set('uni_company_id', session.data.companyInfo._id);
    return { answer, session: session.data };
  }

  /** The text of the current captcha picture of `scene`. */
  // The picture carries no readable answer; a test learns it from the
  // database of the local cloud it started (needs `dataDir`).
  async function solveCaptcha(scene) {
    const { captchaBase64 } = await captcha.getImageCaptcha({ scene });
    if (!captchaBase64.startsWith('data:image/png;base64,')) throw new Error('captcha is not a PNG picture');
    return captchaAnswer(dataDir, deviceId, scene);
  }

  return { cloud, storage, identity, captcha, action, signIn, solveCaptcha };
}
