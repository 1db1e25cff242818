#!/usr/bin/env bash
# End-to-end tests of the web client: Chromium against the built client and a
# local cloud started for the run. Usage: tests/e2e/run.sh <build-dir>
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
[ -f web/dist/index.html ] || npm --prefix web run build
export PELOR_CLOUD="$build/cloud/pelor-cloud"
export PELOR_WEB_DIST="$PWD/web/dist"
# Node holds each test file as a whole (and so every test in it) to this limit: a
# hang ends after half an hour, which a sound file ends well within on a busy machine.
node --import ./tests/support/register-pages.mjs --test --test-concurrency=1 --test-timeout=1800000 tests/e2e/*.test.mjs
