#!/usr/bin/env bash
# The program's windows at several display densities, each in a copy of the
# Wine prefix with that LogPixels setting (scripts/dpi-prefix.sh): the main
# window's client area grows with the density over 96 (one pixel of rounding),
# and no control of the main window, the index and version selection dialogs
# and About has its text cut off, overlaps another or leaves its parent
# (WindowProbe clipped) more than its design does at 96 DPI (see below).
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
# The font of the program's windows (extractor/resources/ProgramFont.h).
program_font=(Tahoma 8)
trap 'echo "dpi_layout_test: stopped at line $LINENO" >&2' ERR
failures=0
fail() {
    echo "dpi_layout_test: $*" >&2
    failures=$((failures + 1))
}

# Two indexes beside the program: the index selection dialog comes first.
make_sample_backup "$work/disc" "$make_index"
"$wine_run" "$make_index" "$(winpath "$work/disc")" >/dev/null
cp "$extractor" "$work/disc/Extractor.exe"

# At 96 DPI the windows have the design's own sizes, which a font of other
# metrics than the design's (Wine's substitutes) may overrun: what the probe
# finds there is noted, and at a higher density the same control may be off by
# as much again times the density over 96, never more.
shortfall() {  # PROBE_LINE -> "KEY|PIXELS"
    [[ $1 =~ ^(.*)\ \(needs\ (-?[0-9]+),\ has\ (-?[0-9]+)\)$ ]] || return 1
    printf '%s|%s\n' "${BASH_REMATCH[1]}" $((BASH_REMATCH[2] - BASH_REMATCH[3]))
}
check_controls() {  # DPI TITLE
    local found line key pixels known
    local baseline=$work/at96-${2// /_}
    found=$(probe clipped "$2" "${program_font[@]}" | tr -d '\r') && return 0
    [ -n "$found" ] || { fail "$1 DPI: no window \"$2\""; return 0; }
    while IFS= read -r line; do
        IFS='|' read -r key pixels <<<"$(shortfall "$line")"
        if [ "$1" = 96 ]; then
            echo "dpi_layout_test: note: at 96 DPI, \"$2\": $line"
            printf '%s|%s\n' "$key" "$pixels" >>"$baseline"
            continue
        fi
        known=$(grep -F "$key|" "$baseline" 2>/dev/null | head -n 1 | cut -d'|' -f2)
        if [ -z "$known" ] || [ "$pixels" -gt $(((known + 2) * $1 / 96)) ]; then
            fail "$1 DPI, \"$2\": $line${known:+ (at 96 DPI off by $known)}"
        fi
    done <<<"$found"
}

# Checks every window; sets client to "DPI W H" of the main window.
client=""
check_windows() {  # DPI
    start_program "$work/disc"
    probe wait "Select archive to open" 180 || fail "$1 DPI: no index selection dialog"
    check_controls "$1" "Select archive to open"
    probe tree "Select archive to open" || fail "$1 DPI: no index to choose"
    probe key "Select archive to open" return
    probe wait "$title" 60 || fail "$1 DPI: no main window"
    check_controls "$1" "$title"
    client=$(probe client "$title" | tr -d '\r') || fail "$1 DPI: no client area"

    open_about "$1"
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
