// Debian's Chromium driven by playwright-core; playwright gives every launch
// a fresh temporary profile (its own --user-data-dir).
import { createHash, X509Certificate } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { certificateFile } from '../support/local-cloud.mjs';

const chromiumArgs = [
  '--headless',
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

/** The base64 SHA-256 of the certificate's public key, as Chromium's SPKI list wants it. */
export function publicKeyHash(pem) {
  const spki = new X509Certificate(pem).publicKey.export({ type: 'spki', format: 'der' });
  return createHash('sha256').update(spki).digest('base64');
}

// The file storage speaks HTTPS with the certificate made at set-up: trust exactly that key.
function storageTrustArgs() {
  if (!existsSync(certificateFile)) return [];
  return [`--ignore-certificate-errors-spki-list=${publicKeyHash(readFileSync(certificateFile))}`];
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: process.env.PELOR_CHROMIUM ?? '/usr/bin/chromium',
    args: [...chromiumArgs, ...storageTrustArgs()],
  });
}
