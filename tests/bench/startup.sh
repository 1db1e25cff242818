#!/usr/bin/env bash
# Start-up figures of the shipped host against the least a WebKitGTK program
# costs (not a test): time to the first non-blank frame and to the settled
# first page, watched from outside through X damage events, the two programs
# alternating in one run; the host's start-up step by step; then the page's
# own performance marks, and the table of the aims.
#   bash tests/bench/startup.sh [build-dir] [label=binary ...]
# Extra label=binary pairs are measured in the same rotation, e.g. an older
# build kept for comparison.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
shift || true

cmake --build "$build" --target vtrpcapp vtrpcapp-automation bench_baseline_window frame_watch bench_start_steps >/dev/null

source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build"
dbus-run-session -- node tests/bench/startup.bench.mjs "$@"
