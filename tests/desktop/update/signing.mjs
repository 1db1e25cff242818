// Signs update packages as the updater verifies them: minisign's prehashed
// Ed25519 form, base64 of the .minisig text, with the committed test key.
import { createHash, createPrivateKey, sign } from 'node:crypto';
import { readFileSync } from 'node:fs';

const folder = new URL('./', import.meta.url);
export const settings = JSON.parse(readFileSync(new URL('settings.json', folder), 'utf8'));
const secretKey = createPrivateKey(readFileSync(new URL('test-key.pem', folder)));

// The key id is the one in the public key the test build trusts.
function keyId() {
  const keyFile = Buffer.from(settings.updater.pubkey, 'base64').toString('utf8');
  return Buffer.from(keyFile.split('\n')[1], 'base64').subarray(2, 10);
}

export function signatureSetting(bytes, trustedComment = 'timestamp:1765584000\tfile:vtrpcapp') {
  const signature = sign(null, createHash('blake2b512').update(bytes).digest(), secretKey);
  const global = sign(null, Buffer.concat([signature, Buffer.from(trustedComment)]), secretKey);
  const text =
    'untrusted comment: signature from minisign secret key\n' +
    `${Buffer.concat([Buffer.from('ED'), keyId(), signature]).toString('base64')}\n` +
    `trusted comment: ${trustedComment}\n${global.toString('base64')}\n`;
  return Buffer.from(text).toString('base64');
}
