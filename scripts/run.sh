#!/usr/bin/env bash
# Starts the local cloud, then the desktop host; without a display the web
# client is served for a browser instead.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
mkdir -p var/cloud
"$build/cloud/pelor-cloud" --data var/cloud --web web/dist &
cloud=$!
trap 'kill $cloud 2>/dev/null; wait $cloud 2>/dev/null' EXIT
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/host/vtrpcapp"
else
  echo "没有图形显示：桌面窗口不会打开。请在浏览器中打开 http://127.0.0.1:8790/ 使用网页客户端（Ctrl+C 退出）。"
  wait $cloud
fi
