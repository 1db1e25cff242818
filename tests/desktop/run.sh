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
# The frame tests sign in against a local cloud of this build.
export PELOR_CLOUD="$build/cloud/pelor-cloud"
# Node holds each test file as a whole (and so every test in it) to this limit: a
# hang ends after half an hour, which a sound file ends well within on a busy machine.
dbus-run-session -- node --test --test-concurrency=1 --test-timeout=1800000 tests/desktop/*.test.mjs
