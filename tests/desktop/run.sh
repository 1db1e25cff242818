#!/usr/bin/env bash
# Desktop tests of the host: a private Xvfb display, a D-Bus session (which
# activates dunst for notifications) and openbox as window manager. Every
# process started here ends with the run.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=$(realpath "${1:-build}")
artifacts=$(realpath -m tests/artifacts/desktop)
mkdir -p "$artifacts"

display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }

Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$artifacts/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1 300); do
  xdpyinfo -display "$display" >/dev/null 2>&1 && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done

export DISPLAY="$display" NO_AT_BRIDGE=1 DESKTOP_BUILD="$build" DESKTOP_ARTIFACTS="$artifacts"
# A home of its own keeps the host's data folders out of the user's.
export HOME=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$HOME"' EXIT
dbus-run-session -- node --test --test-concurrency=1 tests/desktop/host.test.mjs
