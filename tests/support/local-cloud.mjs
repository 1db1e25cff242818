// Starts a local cloud for a test run: a fresh temporary data folder, free
// ports (unless fixed ones are asked for), and the administrator's
// credentials that the first start prints.
import { spawn } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const repoRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const certificateFile = process.env.PELOR_CLOUD_CERT ?? path.join(repoRoot, 'var/tls/cloud.crt');

// Only stops a cloud that hangs: a busy machine may start it slowly.
const startTimeoutMs = 120_000;

function cloudBinary() {
  return process.env.PELOR_CLOUD ?? path.join(repoRoot, 'build/cloud/pelor-cloud');
}

/**
 * @param {object} [options]
 * @param {number} [options.gatewayPort] 0 (default) picks a free port; the web client's
 *   end-to-end tests pass the configured port because the client compiles its endpoint in.
 * @param {number} [options.storagePort] 0 (default) picks a free port.
 * @param {string} [options.dataDir] reuse a data folder (it is then not removed on stop).
 * @param {boolean} [options.keepData] keep the temporary data folder on stop.
 * @param {boolean} [options.listenBeyondLoopback] listen on every interface, the gateway over HTTPS too.
 * @param {string} [options.webDir] serve the web client's files on the gateway.
 * @param {string} [options.printRelayUrl] the relay of the cloud printers (tests/fakes/print-relay.mjs).
 * @param {string} [options.printRelayKeyFile] a file holding the relay's bearer key.
 * @param {string} [options.logisticsUrl] the logistics platform (tests/fakes/logistics.mjs).
 * @param {string} [options.logisticsKeyFile] a file holding the platform's bearer key.
 * @returns {Promise<{gatewayUrl: string, storageUrl: string, gatewayPort: number, storagePort: number,
 *   admin: {username: string, password: string} | null, pid: number, dataDir: string,
 *   smsCode: (mobile: string) => string | undefined, output: string[], stop: () => Promise<void>}>}
 */
export async function startCloud(options = {}) {
  const ownsData = !options.dataDir && !options.keepData;
  const dataDir = options.dataDir ?? (await mkdtemp(path.join(tmpdir(), 'pelor-cloud-')));
  const args = [
    '--data',
    dataDir,
    '--gateway-port',
    String(options.gatewayPort ?? 0),
    '--storage-port',
    String(options.storagePort ?? 0),
  ];
  if (options.webDir) args.push('--web', options.webDir);
  if (options.listenBeyondLoopback) args.push('--listen-all');
  if (options.printRelayUrl) args.push('--print-relay-url', options.printRelayUrl);
  if (options.printRelayKeyFile) args.push('--print-relay-key-file', options.printRelayKeyFile);
  if (options.logisticsUrl) args.push('--logistics-url', options.logisticsUrl);
  if (options.logisticsKeyFile) args.push('--logistics-key-file', options.logisticsKeyFile);
  if (process.env.PELOR_CLOUD_CERT) args.push('--cert', process.env.PELOR_CLOUD_CERT);
  if (process.env.PELOR_CLOUD_KEY) args.push('--key', process.env.PELOR_CLOUD_KEY);

  const child = spawn(cloudBinary(), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  const output = [];
  const smsCodes = new Map();
  let stderr = '';
  child.stderr.on('data', (chunk) => {
    stderr += chunk;
  });
  const exited = new Promise((resolve) => child.once('exit', resolve));

  const ready = new Promise((resolve, reject) => {
    const found = { admin: null };
    const timer = setTimeout(() => reject(new Error(`local cloud did not start in time:\n${stderr}`)), startTimeoutMs);
    exited.then((code) => {
      clearTimeout(timer);
      reject(new Error(`local cloud exited with ${code}:\n${stderr}`));
    });
    createInterface({ input: child.stdout }).on('line', (line) => {
      output.push(line);
      let match;
      if ((match = /^administrator login: (.+)$/.exec(line))) found.admin = { username: match[1], password: '' };
      else if ((match = /^administrator password: (.+)$/.exec(line)) && found.admin) found.admin.password = match[1];
      else if ((match = /^sms code for (\d+) \(([^)]+)\): (\d+)$/.exec(line))) smsCodes.set(match[1], match[3]);
      else if ((match = /^gateway listening on (\S+)$/.exec(line))) found.gatewayUrl = match[1];
      else if ((match = /^storage listening on (\S+)$/.exec(line))) found.storageUrl = match[1];
      if (found.gatewayUrl && found.storageUrl && !found.done) {
        found.done = true;
        clearTimeout(timer);
        resolve(found);
      }
    });
  });

  const stop = async () => {
    if (child.exitCode === null) child.kill('SIGTERM');
    await exited;
    if (ownsData) await rm(dataDir, { recursive: true, force: true });
  };

  try {
    const found = await ready;
    return {
      gatewayUrl: found.gatewayUrl,
      storageUrl: found.storageUrl,
      gatewayPort: Number(new URL(found.gatewayUrl).port),
      storagePort: Number(new URL(found.storageUrl).port),
      admin: found.admin,
      pid: child.pid,
      dataDir,
      smsCode: (mobile) => smsCodes.get(mobile),
      output,
      stop,
    };
  } catch (error) {
    await stop();
    throw error;
  }
}
