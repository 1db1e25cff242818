# Sourced by the desktop tests and the host benchmark: starts a private Xvfb
# on a display it picks itself, a throw-away HOME, and cleans both up on exit.
# Exports DISPLAY.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 1 300); do
  [ -s "$displayfile" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
export DISPLAY=":$(cat "$displayfile")"
rm -f "$displayfile"
# A home of its own keeps the host's data folders out of the user's.
export HOME=$(mktemp -d)
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true; rm -rf "$HOME"' EXIT
