#!/usr/bin/env bash
# End-to-end tests of the web client: Chromium against the built client and a
# local cloud started for the run. Usage: tests/e2e/run.sh <build-dir>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
[ -f web/dist/index.html ] || npm --prefix web run build
export PELOR_CLOUD="$build/cloud/pelor-cloud"
export PELOR_WEB_DIST="$PWD/web/dist"
# A test that hangs is stopped after ten minutes; a sound one on a busy machine ends well before.
node --import ./tests/support/register-pages.mjs --test --test-concurrency=1 --test-timeout=600000 tests/e2e/*.test.mjs
