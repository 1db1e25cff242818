#!/usr/bin/env bash
# Builds the web client into web/dist, which the desktop host embeds.
set -euo pipefail
cd "$(dirname "$0")/../web"
npm run build
