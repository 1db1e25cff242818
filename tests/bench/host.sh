#!/usr/bin/env bash
# Figures of the desktop host (not a test): binary size, start to first
# paint, memory with the entry page loaded, asset lookup and decompression
# rate, bridge round trip. Runs under its own Xvfb display and D-Bus session.
#   bash tests/bench/host.sh [build-dir] [label=automation-binary ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")

cmake --build "$build" --target vtrpcapp vtrpcapp-automation host_assets_bench >/dev/null
binary="$build/host/vtrpcapp"
stripped=$(mktemp)
strip -o "$stripped" "$binary"
echo "binary: $(stat -c %s "$binary") bytes, stripped $(stat -c %s "$stripped") bytes"
rm -f "$stripped"

echo "asset table:"
"$build/host/host_assets_bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^(lookup|serve)'

source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build"
dbus-run-session -- node tests/bench/host.bench.mjs "${@:2}"
