#!/usr/bin/env bash
# Runs every suite: C++ unit tests, the web client's unit tests, end-to-end
# tests in Chromium against a local cloud, and desktop tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
# A C++ test without a limit of its own is stopped after ten minutes, so a hang cannot stall the run.
ctest --test-dir "$build" --output-on-failure -LE desktop -j "$(nproc)" --timeout 600
npm --prefix web test
PELOR_CLOUD="$(realpath "$build")/cloud/pelor-cloud" npm --prefix web run test:contract
bash tests/e2e/run.sh "$build"
bash tests/desktop/run.sh "$build"
