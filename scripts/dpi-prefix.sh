#!/usr/bin/env bash
# Usage: scripts/dpi-prefix.sh DPI
# Prints the path of a Wine prefix whose display has DPI pixels per inch (the
# LogPixels setting): a copy of the checkout's prefix (EXTRACTOR_WINEPREFIX,
# default build/wine) beside it, named after it with -dpiDPI, made on first use.
# Its server is restarted, so that a new one reads the setting.
set -euo pipefail
dpi=$1
root=$(cd "$(dirname "$0")/.." && pwd)
base=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
prefix=$base-dpi$dpi
"$root/scripts/wine-prefix.sh" "$base" >&2
if [ ! -f "$prefix/.extractor-ready" ]; then
    # A copy of a prefix whose server is running may miss its registry.
    WINEPREFIX=$base wineserver -k 2>/dev/null || true
    WINEPREFIX=$base wineserver -w 2>/dev/null || true
    rm -rf "$prefix" && cp -a "$base" "$prefix"
fi
WINEPREFIX=$prefix wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
rm -f "$prefix/.extractor-display"
echo "$prefix"
