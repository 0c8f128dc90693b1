#!/usr/bin/env bash
# The program's windows at several display densities, each in a copy of the
# Wine prefix with that LogPixels setting (scripts/dpi-prefix.sh): the client
# areas of the main window, the index and version selection dialogs, About and
# Choose files grow with the density over 96 (one pixel of rounding), and none of their
# controls has its text cut off, overlaps another or leaves its parent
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
# The client area at 96 DPI is the design's; elsewhere it is that times DPI/96.
check_client() {  # DPI TITLE
    local shown width height design_width design_height got design wanted
    local design_file=$work/client96-${2// /_}
    read -r shown width height <<<"$(probe client "$2" | tr -d '\r')"
    [ "$shown" = "$1" ] || fail "$1 DPI, \"$2\": the window has ${shown:-no} pixels per inch"
    [ "$1" = 96 ] && echo "$width $height" >"$design_file"
    read -r design_width design_height <"$design_file"
    for pair in "$width $design_width" "$height $design_height"; do
        read -r got design <<<"$pair"
        wanted=$((design * $1 / 96))
        [ "$got" -ge "$wanted" ] && [ "$got" -le $((wanted + 1)) ] && continue
        fail "$1 DPI, \"$2\": client area ${width}x${height}, expected ${design_width}x${design_height} times $1/96"
        return 0
    done
    echo "dpi_layout_test: $1 DPI, \"$2\": client area ${width}x${height}"
}
check_window() {  # DPI TITLE
    check_client "$@"
    check_controls "$@"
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

check_windows() {  # DPI
    start_program "$work/disc"
    probe wait "Select archive to open" 180 || fail "$1 DPI: no index selection dialog"
    check_window "$1" "Select archive to open"
    probe tree "Select archive to open" || fail "$1 DPI: no index to choose"
    probe key "Select archive to open" return
    probe wait "$title" 60 || fail "$1 DPI: no main window"
    check_window "$1" "$title"
    open_about || fail "$1 DPI: Help > About not typed"
    probe wait "About" 60 || fail "$1 DPI: no About dialog"
    check_window "$1" "About"
    probe key "About" return
    probe gone "About" 30 || fail "$1 DPI: About stayed"
    probe ctrl "$title" F || fail "$1 DPI: Ctrl+F (Choose files) not typed"
    probe wait "Choose files" 60 || fail "$1 DPI: no Choose files dialog"
    check_window "$1" "Choose files"
    probe key "Choose files" escape
    probe gone "Choose files" 30 || fail "$1 DPI: Choose files stayed"
    stop_program "$title" || fail "$1 DPI: Extractor.exe ended with status $?"

    # Only an older version of the data left: the version selection dialog.
    mv "$work/disc/sample-xml.lxi" "$work/sample-xml.lxi"
    mv "$work/disc/Sample backup 2024-03-05_14-30.zip" "$work/disc/Sample backup 2024-02-01_09-00.zip"
    start_program "$work/disc"
    probe wait "Select the desired archive version" 180 || fail "$1 DPI: no version selection dialog"
    check_window "$1" "Select the desired archive version"
    probe key "Select the desired archive version" return
    probe wait "$title" 60 || fail "$1 DPI: no main window after the version dialog"
    stop_program "$title" || fail "$1 DPI: Extractor.exe ended with status $?"
    mv "$work/disc/Sample backup 2024-02-01_09-00.zip" "$work/disc/Sample backup 2024-03-05_14-30.zip"
    mv "$work/sample-xml.lxi" "$work/disc/sample-xml.lxi"
}

for dpi in "${densities[@]}"; do
    EXTRACTOR_WINEPREFIX=$(EXTRACTOR_WINEPREFIX=$base_prefix "$root/scripts/dpi-prefix.sh" "$dpi")
    export EXTRACTOR_WINEPREFIX
    check_windows "$dpi"
done
[ "$failures" -eq 0 ] || exit 1
echo "dpi_layout_test: passed"
