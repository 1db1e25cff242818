#!/usr/bin/env bash
# Figures of the desktop host (not a test): binary size, start to first
# paint, memory with the entry page loaded and signed in with three tabs
# open, asset lookup and decompression rate, bridge round trip, and the
# table of the aims. Runs under its own Xvfb display and D-Bus session; the
# local cloud it signs in to takes the client's configured gateway port.
#   bash tests/bench/host.sh [build-dir] [label=automation-binary ...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")

cmake --build "$build" --target vtrpcapp vtrpcapp-automation host_assets_bench pelor-cloud bench_bridge_probe bench_bridge_floor >/dev/null
binary="$build/host/vtrpcapp"
stripped=$(mktemp)
strip -o "$stripped" "$binary"
echo "binary: $(stat -c %s "$binary") bytes, stripped $(stat -c %s "$stripped") bytes"
rm -f "$stripped"

echo "asset table:"
"$build/host/host_assets_bench" --benchmark_min_time=0.5 2>/dev/null | grep -E '^(lookup|serve)'

source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" PELOR_CLOUD="$build/cloud/pelor-cloud"
dbus-run-session -- node tests/bench/host.bench.mjs "${@:2}"
