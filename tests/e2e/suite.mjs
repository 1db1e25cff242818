import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, afterEach, before, beforeEach } from 'node:test';
import { startCloud } from '../support/local-cloud.mjs';
import { launchBrowser } from './browser.mjs';

// The client compiles the gateway's address in, so the cloud takes the port
// the build read from the deployment settings.
const GATEWAY_PORT = JSON.parse(readFileSync(new URL('../../deployment.json', import.meta.url), 'utf8')).cloud.gatewayPort;

/**
 * A fresh local cloud and browser for the enclosing suite, and a fresh
 * browser context (made with `contextOptions`) per test. `cloudOptions`, read
 * when the suite starts, adds to the cloud's start options (e.g. the print relay).
 */
export function useCloudAndBrowser(contextOptions = {}, cloudOptions = () => ({})) {
  const env = {};
  before(async () => {
    env.cloud = await startCloud({ gatewayPort: GATEWAY_PORT, webDir: process.env.PELOR_WEB_DIST, ...cloudOptions() });
    assert.ok(env.cloud.admin, 'the first start prints the administrator');
    env.browser = await launchBrowser();
  });
  after(async () => {
    await env.browser?.close();
    await env.cloud?.stop();
  });
  beforeEach(async () => {
    env.context = await env.browser.newContext(contextOptions);
  });
  afterEach(async () => {
    await env.context.close();
  });
  return env;
}
