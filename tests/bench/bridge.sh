#!/usr/bin/env bash
# The bridge aim alone (not a test): the client's round trip on the sign-in
# page, signed in and on a bare page, then where its time goes, leg by leg.
# Binds the client's configured gateway port: run it under the e2e lock.
#   bash tests/bench/bridge.sh [build-dir] [label=automation-binary ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")

cmake --build "$build" --target vtrpcapp-automation pelor-cloud bench_bridge_probe bench_bridge_floor >/dev/null
source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" PELOR_CLOUD="$build/cloud/pelor-cloud"
dbus-run-session -- node tests/bench/bridge.bench.mjs "${@:2}"
