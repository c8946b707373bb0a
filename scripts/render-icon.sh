#!/usr/bin/env bash
# Renders the program's icon (resources/icons/drovana.svg) into the PNG sizes that ship; run after
# changing the drawing and commit the pictures with it. Needs rsvg-convert (librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../resources/icons"
for size in 48 128 256; do
  rsvg-convert -w "$size" -h "$size" drovana.svg -o "drovana-$size.png"
done
