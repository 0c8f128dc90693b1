#!/usr/bin/env bash
# The program's windows at several display densities, each in a copy of the
# Wine prefix with that LogPixels setting (scripts/dpi-prefix.sh): the main
# window's client area grows with the density over 96 (one pixel of rounding),
# and no control of the main window, the index and version selection dialogs
# and About has its text cut off, overlaps another or leaves its parent
# (WindowProbe clipped).
# Usage: dpi_layout_test.sh WINE_RUN EXTRACTOR_EXE WINDOW_PROBE_EXE MAKE_SAMPLE_INDEX_EXE [DPI...]
# (default 96 120 144 192; 96 is measured first in any case).
set -euo pipefail
wine_run=$1 extractor=$2 probe_exe=$3 make_index=$4
shift 4
root=$(cd "$(dirname "$0")/../../.." && pwd)
source "$root/scripts/program-driving.sh"
densities=(96 "${@:-120 144 192}")
read -r -a densities <<<"${densities[*]}"
base_prefix=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
failures=0
fail() {
    echo "dpi_layout_test: $*" >&2
    failures=$((failures + 1))
}

# Two indexes beside the program: the index selection dialog comes first.
make_sample_backup "$work/disc" "$make_index"
"$wine_run" "$make_index" "$(winpath "$work/disc")" >/dev/null
cp "$extractor" "$work/disc/Extractor.exe"

check_controls() {  # DPI TITLE
    local problems
    problems=$(probe clipped "$2") || fail "$1 DPI, \"$2\": ${problems:-no such window}"
}

# Checks every window; sets client to "DPI W H" of the main window.
client=""
check_windows() {  # DPI
    start_program "$work/disc"
    probe wait "Select archive to open" 180 || fail "$1 DPI: no index selection dialog"
    check_controls "$1" "Select archive to open"
    probe key "Select archive to open" return
    probe wait "$title" 60 || fail "$1 DPI: no main window"
    check_controls "$1" "$title"
    client=$(probe client "$title" | tr -d '\r')
    probe menu "$title" "&About..." || fail "$1 DPI: no About item"
    probe wait "About" 60 || fail "$1 DPI: no About dialog"
    check_controls "$1" "About"
    probe key "About" return
    probe gone "About" 30 || fail "$1 DPI: About stayed"
    stop_program "$title" || fail "$1 DPI: Extractor.exe ended with status $?"

    # Only an older version of the data left: the version selection dialog.
    mv "$work/disc/sample-xml.lxi" "$work/sample-xml.lxi"
    mv "$work/disc/Sample backup 2024-03-05_14-30.zip" "$work/disc/Sample backup 2024-02-01_09-00.zip"
    start_program "$work/disc"
    probe wait "Select the desired archive version" 180 || fail "$1 DPI: no version selection dialog"
    check_controls "$1" "Select the desired archive version"
    probe key "Select the desired archive version" return
    probe wait "$title" 60 || fail "$1 DPI: no main window after the version dialog"
    stop_program "$title" || fail "$1 DPI: Extractor.exe ended with status $?"
    mv "$work/disc/Sample backup 2024-02-01_09-00.zip" "$work/disc/Sample backup 2024-03-05_14-30.zip"
    mv "$work/sample-xml.lxi" "$work/disc/sample-xml.lxi"
}

design_width="" design_height=""
for dpi in "${densities[@]}"; do
    EXTRACTOR_WINEPREFIX=$(EXTRACTOR_WINEPREFIX=$base_prefix "$root/scripts/dpi-prefix.sh" "$dpi")
    export EXTRACTOR_WINEPREFIX
    check_windows "$dpi"
    read -r shown width height <<<"$client"
    [ "$shown" = "$dpi" ] || fail "$dpi DPI: the window has $shown pixels per inch"
    if [ -z "$design_width" ]; then
        design_width=$width design_height=$height
    fi
    # The design's size times the density over 96, rounded either way.
    for pair in "$width $design_width" "$height $design_height"; do
        read -r got design <<<"$pair"
        wanted=$((design * dpi / 96))
        [ "$got" -ge "$wanted" ] && [ "$got" -le $((wanted + 1)) ] ||
            fail "$dpi DPI: client area ${width}x${height}, expected ${design_width}x${design_height} times $dpi/96"
    done
    echo "dpi_layout_test: $dpi DPI: client area ${width}x${height}"
done
[ "$failures" -eq 0 ] || exit 1
echo "dpi_layout_test: passed"
