// Uploads and downloads through the client library's file storage flow.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { createClient, httpsRequest } from '../support/cloud-client.mjs';
import { startCloud } from '../support/local-cloud.mjs';

let cloud;
let client;
let userId;
let companyId;

before(async () => {
  cloud = await startCloud();
  client = await createClient(cloud.gatewayUrl);
  const { answer, session } = await client.signIn({
    username: cloud.admin.username,
    password: cloud.admin.password,
    captcha: '',
  });
  userId = answer.uid;
  companyId = session.companyInfo._id;
});
after(async () => {
  await cloud?.stop();
});

test('an uploaded file can be read back at its file address', async () => {
  const cloudPath = `temp-print-file/202612/${Date.now()}-ab12.pdf`;
  const result = await client.cloud.uploadFile({
    filePath: { name: 'p.pdf', content: Buffer.from('%PDF-1.4 test') },
    cloudPath,
    cloudPathAsRealPath: true,
  });
  assert.equal(result.success, true);
  assert.equal(result.fileID, `https://127.0.0.1:${cloud.storagePort}/${cloudPath}`);
  const download = await httpsRequest(result.fileID);
  assert.equal(download.status, 200);
  assert.equal(download.body.toString(), '%PDF-1.4 test');
  assert.equal(download.headers['content-type'], 'application/pdf');
});

test('an uploaded page is handed out as bytes to save, never as a page', async () => {
  for (const name of ['page.html', 'image.svg']) {
    const cloudPath = `temp-print-file/202612/${Date.now()}-${name}`;
    const result = await client.cloud.uploadFile({
      filePath: { name, content: Buffer.from('<script>alert(1)</script>') },
      cloudPath,
      cloudPathAsRealPath: true,
    });
    const download = await httpsRequest(result.fileID);
    assert.equal(download.headers['content-type'], 'application/octet-stream', name);
    assert.equal(download.headers['content-disposition'], 'attachment', name);
    assert.equal(download.headers['x-content-type-options'], 'nosniff', name);
  }
});

test('paths that leave the storage folder are refused', async () => {
  await assert.rejects(
    client.cloud.uploadFile({
      filePath: { name: 'x.pdf', content: Buffer.from('x') },
      cloudPath: 'a/../../cloud.sqlite3',
      cloudPathAsRealPath: true,
    }),
    (error) => {
      assert.equal(error.code, 'INVALID_FILE_PATH');
      return true;
    },
  );
  const download = await httpsRequest(`${cloud.storageUrl}/%2e%2e/cloud.sqlite3`);
  assert.equal(download.status, 404);
  assert.equal(download.headers['x-content-type-options'], 'nosniff', 'every storage answer');
});

test('the storage listener refuses uploads it did not sign', async () => {
  const boundary = 'xyz';
  const body =
    `--${boundary}\r\nContent-Disposition: form-data; name="key"\r\n\r\nforged.pdf\r\n` +
    `--${boundary}\r\nContent-Disposition: form-data; name="id"\r\n\r\nf-forged\r\n` +
    `--${boundary}\r\nContent-Disposition: form-data; name="file"; filename="f.pdf"\r\n\r\nforged\r\n--${boundary}--\r\n`;
  const response = await httpsRequest(`${cloud.storageUrl}/`, {
    method: 'POST',
    headers: { 'content-type': `multipart/form-data; boundary=${boundary}` },
    body,
  });
  assert.equal(response.status, 403);
  assert.equal((await httpsRequest(`${cloud.storageUrl}/forged.pdf`)).status, 404);
});

function upload(cloudPath, name, content) {
  return client.cloud.uploadFile({ filePath: { name, content: Buffer.from(content) }, cloudPath, cloudPathAsRealPath: true });
}

test('uploads land only in the company’s own folders and the user’s own avatar folder', async () => {
  const stamp = Date.now();
  for (const cloudPath of [
    `cloud-file/${companyId}/goods/${stamp}.png`,
    `cloud-file/${userId}/avatar/${stamp}.png`,
    `temp-cloud-file/test/${stamp}.png`,
  ]) {
    const result = await upload(cloudPath, 'p.png', 'png');
    const download = await httpsRequest(result.fileID);
    assert.equal(download.headers['content-type'], 'image/png', cloudPath);
    assert.equal(download.headers['x-content-type-options'], 'nosniff', cloudPath);
  }
  for (const cloudPath of [
    `cloud-file/other-company/goods/${stamp}.png`,
    `cloud-file/other-user/avatar/${stamp}.png`,
    `export-file/${companyId}/${stamp}.xlsx`,
  ]) {
    await assert.rejects(upload(cloudPath, 'p.png', 'png'), (error) => {
      assert.equal(error.code, 'INVALID_FILE_PATH', cloudPath);
      return true;
    });
  }
});

test('a page uploaded into a company folder is handed out as an attachment', async () => {
  const result = await upload(`cloud-file/${companyId}/goods/${Date.now()}.html`, 'x.html', '<script>alert(1)</script>');
  const download = await httpsRequest(result.fileID);
  assert.equal(download.headers['content-type'], 'application/octet-stream');
  assert.equal(download.headers['content-disposition'], 'attachment');
});
