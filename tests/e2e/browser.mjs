// Debian's Chromium driven by playwright-core; playwright gives every launch
// a fresh temporary profile (its own --user-data-dir).
import { createHash, X509Certificate } from 'node:crypto';
import { existsSync, readFileSync } from 'node:fs';
import { chromium } from 'playwright-core';
import { certificateFile } from '../support/local-cloud.mjs';
import { WAIT_LIMIT_MS } from '../support/wait.mjs';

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

// Every context's waits and page loads take the suites' wait limit instead of
// Playwright's 30 s, which a busy machine can exceed in a sound test.
export async function launchBrowser() {
  const browser = await chromium.launch({
    executablePath: process.env.PELOR_CHROMIUM ?? '/usr/bin/chromium',
    args: [...chromiumArgs, ...storageTrustArgs()],
    timeout: WAIT_LIMIT_MS,
  });
  const newContext = browser.newContext.bind(browser);
  browser.newContext = async (options) => {
    const context = await newContext(options);
    context.setDefaultTimeout(WAIT_LIMIT_MS);
    return context;
  };
  return browser;
}
