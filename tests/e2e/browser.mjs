// Debian's Chromium driven by playwright-core; playwright gives every launch
// a fresh temporary profile (its own --user-data-dir).
import { chromium } from 'playwright-core';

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

export function launchBrowser() {
  return chromium.launch({ executablePath: process.env.PELOR_CHROMIUM ?? '/usr/bin/chromium', args: chromiumArgs });
}
