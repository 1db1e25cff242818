#!/usr/bin/env bash
# Installs what building, running and testing need on a Debian 12 machine.
# Safe to run again: it installs only what is missing.
set -euo pipefail
cd "$(dirname "$0")/.."

DEB_PACKAGES=(
  # build
  build-essential cmake ninja-build pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libsoup-3.0-dev libnotify-dev libbrotli-dev
  libdbusmenu-glib-dev libcpp-httplib-dev nlohmann-json3-dev libsqlite3-dev libsodium-dev libssl-dev libqrencode-dev libxlsxwriter-dev sqlite3
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  openssl
  # pinyin initials table: Unihan readings
  unicode-data bzip2
  # lint
  clang-format
  # desktop and browser tests
  xvfb xauth dbus dbus-x11 dunst openbox webkit2gtk-driver xdotool x11-utils
  libnotify-bin at-spi2-core fonts-wqy-microhei chromium imagemagick
  # mp4 and mp3 in the web view
  gstreamer1.0-libav
)

missing=()
command -v node >/dev/null || missing+=(nodejs npm)
for p in "${DEB_PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm packages, only when the lock file changed since the last install
for dir in web tests cloud/data/regions; do
  [ -f "$dir/package.json" ] || continue
  stamp="$dir/node_modules/.installed-lock"
  if [ ! -f "$stamp" ] || ! cmp -s "$dir/package-lock.json" "$stamp"; then
    (cd "$dir" && npm ci --no-audit --no-fund)
    cp "$dir/package-lock.json" "$stamp"
  fi
done

# The local cloud's certificate for its file storage, made once per machine
# for 127.0.0.1; the desktop host is built to trust exactly this one.
if [ ! -f var/tls/cloud.crt ] || [ ! -f var/tls/cloud.key ]; then
  mkdir -p var/tls
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 3650 \
    -subj "/CN=127.0.0.1" -addext "subjectAltName=IP:127.0.0.1" \
    -keyout var/tls/cloud.key -out var/tls/cloud.crt 2>/dev/null
  chmod 600 var/tls/cloud.key
fi
