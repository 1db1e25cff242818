#!/usr/bin/env bash
# Draws the bundle icons: a green rounded square with a white "V".
# Needs ImageMagick and python3; the results are committed.
set -euo pipefail
cd "$(dirname "$0")"
master=$(mktemp --suffix=.png)
trap 'rm -f "$master"' EXIT
convert -size 1024x1024 xc:none \
  -fill '#4CAF50' -draw 'roundrectangle 48,48 976,976 200,200' \
  -fill '#388E3C' -draw 'roundrectangle 48,720 976,976 200,200' -draw 'rectangle 48,720 976,800' \
  -fill white -draw 'polygon 232,256 380,256 512,640 644,256 792,256 584,808 440,808' \
  "$master"
convert "$master" -resize 32x32 -depth 8 -define png:color-type=6 32x32.png
convert "$master" -resize 128x128 -depth 8 -define png:color-type=6 128x128.png
convert "$master" -resize 256x256 -depth 8 -define png:color-type=6 128x128@2x.png
convert "$master" -resize 512x512 -depth 8 -define png:color-type=6 icon.png
convert "$master" -depth 8 -define icon:auto-resize=256,128,64,48,32,16 icon.ico
python3 - "$master" <<'PY'
import struct, subprocess, sys
chunks = b""
for kind, size in ((b"ic07", 128), (b"ic08", 256), (b"ic09", 512)):
    png = subprocess.run(["convert", sys.argv[1], "-resize", f"{size}x{size}", "-depth", "8", "png:-"], check=True, capture_output=True).stdout
    chunks += kind + struct.pack(">I", len(png) + 8) + png
open("icon.icns", "wb").write(b"icns" + struct.pack(">I", len(chunks) + 8) + chunks)
PY
