// Waits on a condition. The limit only stops a hang: a condition that holds
// at once on a quiet machine may take minutes on a busy one, and a test's
// verdict must not depend on that.
import { setTimeout as sleep } from 'node:timers/promises';

export const WAIT_LIMIT_MS = 120_000;

// Polls `probe` until it yields a truthy value, and answers that value.
export async function waitFor(what, probe, timeoutMs = WAIT_LIMIT_MS) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(100);
  }
}
