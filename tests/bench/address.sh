#!/usr/bin/env bash
# In-window figures of address recognition (not a test): the parser chunk's
# brotli size in the host's asset table, the time of the first and later
# recognitions in the customer editor of the automation build, and the
# parser's own first call on a fresh copy of its chunk.
#   bash tests/bench/address.sh [build-dir]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")

cmake --build "$build" --target vtrpcapp-automation pelor-cloud >/dev/null

source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" PELOR_CLOUD="$build/cloud/pelor-cloud"
dbus-run-session -- node tests/bench/address.bench.mjs
