#!/usr/bin/env bash
# Desktop tests of the host: a private Xvfb display, a D-Bus session (which
# activates dunst for notifications) and openbox as window manager. Every
# process started here ends with the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
artifacts=$(realpath -m tests/artifacts/desktop)
mkdir -p "$artifacts"

source tests/desktop/display.sh
export NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" DESKTOP_ARTIFACTS="$artifacts"
dbus-run-session -- node --test --test-concurrency=1 tests/desktop/host.test.mjs
