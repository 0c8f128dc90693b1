#!/usr/bin/env bash
# Screenshots of every window at several display densities: for each pixels
# per inch given (default 96 120 144 192) a copy of the Wine prefix gets that
# LogPixels setting (scripts/dpi-prefix.sh), and scripts/screenshots.sh saves the windows into
# OUTDIR/dpiN (default build/screenshots-dpi). Usage: scripts/dpi-screenshots.sh [OUTDIR [DPI...]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/screenshots-dpi}")
shift || true
densities=("${@:-96 120 144 192}")
read -r -a densities <<<"${densities[*]}"

for dpi in "${densities[@]}"; do
    prefix=$(EXTRACTOR_WINEPREFIX=$root/build/wine scripts/dpi-prefix.sh "$dpi")
    EXTRACTOR_WINEPREFIX=$prefix EXTRACTOR_DPI=$dpi scripts/screenshots.sh "$out/dpi$dpi"
done
