#!/usr/bin/env bash
# Figures of the desktop host (not a test): binary size, start to first
# paint, memory with the entry page loaded, asset lookup and decompression
# rate, bridge round trip. Runs under its own Xvfb display and D-Bus session.
#   bash tests/bench/host.sh [build-dir]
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

# Xvfb picks a free display itself and names it on the descriptor.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1 300); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
display=":$(cat "$displayfile")"
rm -f "$displayfile"
export HOME=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$HOME"' EXIT
export DISPLAY="$display" NO_AT_BRIDGE=1 DESKTOP_BUILD="$build"
dbus-run-session -- node tests/bench/host.bench.mjs
