#!/usr/bin/env bash
# Builds the web client into web/dist, which the desktop host embeds.
# Until the web client exists the host embeds its placeholder page.
set -euo pipefail
cd "$(dirname "$0")/../web" 2>/dev/null && [ -f package.json ] || { echo "web/package.json is missing: skipping the web build"; exit 0; }
npm run build
node ../scripts/check-web-secrets.mjs ../deployment.json dist
