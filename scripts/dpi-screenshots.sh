#!/usr/bin/env bash
# Screenshots of every window at several display densities: for each pixels
# per inch given (default 96 120 144 192) a copy of the Wine prefix gets that
# LogPixels setting, and scripts/screenshots.sh saves the windows into
# OUTDIR/dpiN (default build/screenshots-dpi). Usage: scripts/dpi-screenshots.sh [OUTDIR [DPI...]]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/screenshots-dpi}")
shift || true
densities=("${@:-96 120 144 192}")
read -r -a densities <<<"${densities[*]}"

base=$root/build/wine
scripts/wine-prefix.sh "$base"
for dpi in "${densities[@]}"; do
    prefix=$root/build/wine-dpi$dpi
    if [ ! -f "$prefix/.extractor-ready" ]; then
        # A copy of a prefix whose server is running may miss its registry.
        WINEPREFIX=$base wineserver -k 2>/dev/null || true
        WINEPREFIX=$base wineserver -w 2>/dev/null || true
        rm -rf "$prefix" && cp -a "$base" "$prefix"
        rm -f "$prefix/.extractor-display"
    fi
    WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    rm -f "$prefix/.extractor-display"  # a new server reads the setting
    EXTRACTOR_WINEPREFIX=$prefix EXTRACTOR_DPI=$dpi scripts/screenshots.sh "$out/dpi$dpi"
done
