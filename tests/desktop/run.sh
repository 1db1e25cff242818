#!/usr/bin/env bash
# Desktop tests of the host: a private Xvfb display, a D-Bus session (which
# activates dunst for notifications) and openbox as window manager. Every
# process started here ends with the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
artifacts=$(realpath -m tests/artifacts/desktop)
mkdir -p "$artifacts"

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

export DISPLAY="$display" NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" DESKTOP_ARTIFACTS="$artifacts"
# The frame tests sign in against a local cloud of this build.
export PELOR_CLOUD="$build/cloud/pelor-cloud"
# A home of its own keeps the host's data folders out of the user's.
export HOME=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$HOME"' EXIT
dbus-run-session -- node --test --test-concurrency=1 tests/desktop/*.test.mjs
