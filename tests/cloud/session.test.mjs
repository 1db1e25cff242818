// Sign-in, captcha, sign-out, registration, account changes and QR sign-in,
// through the genuine client library.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { createClient } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';
import { waitFor } from '../support/wait.mjs';

let cloud;
let client;

before(async () => {
  cloud = await startCloud();
  client = await createClient(cloud.gatewayUrl, { dataDir: cloud.dataDir });
});
after(async () => {
  await cloud?.stop();
});

async function rejectsWith(promise, code) {
  await assert.rejects(promise, (error) => {
    assert.equal(error.code, code);
    return true;
  });
}

async function register(mobile) {
  await client.identity.sendSmsCode({ mobile, scene: 'reg-mobile-by-sms', captcha: '' }).catch(async (error) => {
    assert.equal(error.code, 'uni-id-captcha-required');
    const captcha = await client.solveCaptcha('send-sms-code');
    await client.identity.sendSmsCode({ mobile, scene: 'reg-mobile-by-sms', captcha });
  });
  const code = await waitFor('the SMS code', () => cloud.smsCode(mobile));
  return client.action('login/register', {
    companyName: '测试商行',
    contact: '赵六',
    password: '',
    mobile,
    captcha: '',
    code,
    checked: true,
  });
}

test('a registered user signs in by user name, mobile and e-mail style accounts', async () => {
  const answer = await register('13300133000');
  assert.equal(answer.code, 0, answer.message);
  const { username, password, mobile } = answer.data;
  assert.equal(mobile, '13300133000');
  assert.equal((await client.action('login/checkRegister', { type: 'mobile', value: mobile })).data, true);

  for (const account of [{ username }, { mobile }]) {
    const { answer: login, session } = await client.signIn({ ...account, password, captcha: '' });
    assert.equal(login.errCode, 0);
    assert.equal(session.companyInfo.name, '测试商行');
    assert.equal(session.companyInfo.role, 'creator');
  }
  await rejectsWith(client.identity.login({ email: 'nobody@example.com', password, captcha: '' }), 'uni-id-account-not-exists');
});

test('repeated failures demand the captcha, which then lets the right password in', async () => {
  const account = { username: cloud.admin.username, captcha: '' };
  for (let i = 0; i < 3; i += 1) {
    await rejectsWith(client.identity.login({ ...account, password: 'wrong123' }), 'uni-id-password-error');
  }
  await rejectsWith(client.identity.login({ ...account, password: cloud.admin.password }), 'uni-id-captcha-required');
  await client.solveCaptcha('login-by-pwd');
  await rejectsWith(
    client.identity.login({ ...account, password: cloud.admin.password, captcha: 'QQQQ' }),
    'uni-captcha-verify-fail',
  );
  const captcha = await client.solveCaptcha('login-by-pwd');
  const { answer } = await client.signIn({ ...account, password: cloud.admin.password, captcha });
  assert.equal(answer.errCode, 0);
});

test('signing out ends the session', async () => {
  await client.signIn({ username: cloud.admin.username, password: cloud.admin.password, captcha: '' });
  const token = client.storage.get('uni_id_token');
  assert.equal((await client.identity.logout()).errCode, 0);
  const answer = await client.action('user/getUserInfo', {}, { token });
  assert.equal(answer.code, 'uni-id-check-token-failed');
});

test('account changes take effect at the next sign-in', async () => {
  const { data } = await register('13300133001');
  await client.signIn({ mobile: data.mobile, password: data.password, captcha: '' });
  const changed = await client.action('user/updateUserAccount', {
    type: 'account',
    data: { username: 'zhaoliu01', password: 'mine1234' },
  });
  assert.equal(changed.code, 0, changed.message);
  const account = (await client.action('user/getUserAccount')).data;
  assert.equal(account.username, 'zhaoliu01');
  assert.equal(account.username_confirmed, true);
  await rejectsWith(
    client.identity.login({ username: 'zhaoliu01', password: data.password, captcha: '' }),
    'uni-id-password-error',
  );
  assert.equal((await client.signIn({ username: 'zhaoliu01', password: 'mine1234', captcha: '' })).answer.errCode, 0);
});

test('QR sign-in goes waiting, scanned, done, then invalid', async () => {
  const { data: qr } = await client.action('login/createWxAppLoginQrCode');
  assert.match(qr.qrcode, /^data:image\/svg\+xml;base64,/);
  const poll = async () => (await client.action('login/checkScanWxAppQrCode', { scene: 'pclogin', sceneId: qr.sceneId })).data;
  assert.equal((await poll()).state, 0);

  const { answer } = await client.signIn({ username: cloud.admin.username, password: cloud.admin.password, captcha: '' });
  const scanner = answer.newToken.token;
  assert.equal((await client.action('login/scanWxAppQrCode', { sceneId: qr.sceneId }, { token: scanner })).code, 0);
  assert.equal((await poll()).state, 1);
  assert.equal((await client.action('login/confirmWxAppQrCode', { sceneId: qr.sceneId }, { token: scanner })).code, 0);
  const done = await poll();
  assert.equal(done.state, 9);
  assert.equal((await client.action('user/getUserInfo', {}, { token: done.token })).data._id, answer.uid);
  assert.equal((await poll()).state, -1);
});

test('company-scoped actions refuse a company the user does not belong to', async () => {
  const { data } = await register('13300133002');
  const { session } = await client.signIn({ mobile: data.mobile, password: data.password, captcha: '' });
  const own = await client.action('user/getUserRoutes');
  assert.equal(own.code, 0);
  assert.ok(own.data.length > 0);
  const { session: admin } = await client.signIn({ username: cloud.admin.username, password: cloud.admin.password, captcha: '' });
  assert.notEqual(admin.companyInfo._id, session.companyInfo._id);
  const foreign = await client.action('user/getUserRoutes', {}, { companyId: session.companyInfo._id });
  assert.equal(foreign.code, 'uni-id-company-member-failed');
  const switched = await client.action('user/getUserCompany', { companyId: session.companyInfo._id, setDefault: true });
  assert.equal(switched.code, 'uni-id-company-member-failed');
});
