#!/usr/bin/env bash
# Renders the program's icon from its SVG into the PNG sizes that the windows use.
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 32 64 256; do
  rsvg-convert -w "$size" -h "$size" yomikazu.svg -o "yomikazu-$size.png"
done
