#!/usr/bin/env bash
# The window's pace against the command line's, under Wine: a restoration and a
# check of a ZIP backup of 3,002 small files (one of them damaged) by
# Extractor.exe, timed from the moment its run is let go (each run is held at
# its start, EXTRACTOR_HOLD_RUNS) to its outcome line in the log, and the same
# by extractor-cli.exe, whole processes. Prints the medians and the ratios.
# Goal: the window at most 2x the command line for both.
#
# Usage: bench/window-pace.sh [RUNS]   (needs the win32 tree: cmake --build --preset win32)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-3}
tree=$root/build/win32
export EXTRACTOR_WINEPREFIX=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
wine_run=$tree/wine-run
probe_exe=$tree/tests/main_window/WindowProbe.exe
cli=$tree/cli/extractor-cli.exe
for needed in "$wine_run" "$probe_exe" "$cli" "$tree/extractor/main_window/Extractor.exe"; do
    [ -e "$needed" ] || { echo "window-pace: missing $needed; build the win32 preset" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
source scripts/program-driving.sh

disc=$work/disc
mkdir -p "$disc"
"$wine_run" "$tree/tests/index_writer/make-sample-index.exe" "$(winpath "$disc")" >/dev/null
rm "$disc/sample-xml.lxi"  # one index: no choice to make
python3 bench/pace_backup.py "$disc"
cp "$tree/extractor/main_window/Extractor.exe" "$disc/Extractor.exe"
index=$(winpath "$disc/sample.lxi")
docs=$(documents_folder)

now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

cli_times() {  # cli_times restore|verify
    for _ in $(seq 1 "$runs"); do
        rm -rf "$work/cli-out"
        local start end
        start=$(now)
        if [ "$1" = restore ]; then
            "$wine_run" "$cli" restore --to "$(winpath "$work/cli-out")" "$index" >/dev/null 2>&1 || true
        else
            "$wine_run" "$cli" verify "$index" >/dev/null 2>&1 || true
        fi
        end=$(now)
        awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
    done
}

mkdir -p "$work/hold"
EXTRACTOR_HOLD_RUNS=$(winpath "$work/hold")
export EXTRACTOR_HOLD_RUNS
window_times() {  # window_times restore|verify
    start_program "$disc"
    probe wait "$title" 180 >/dev/null || { echo "window-pace: no window" >&2; exit 1; }
    for _ in $(seq 1 "$runs"); do
        rm -rf "$docs/Letters" "$docs/notes.txt"
        if [ "$1" = restore ]; then click "$title" Restore; else probe ctrl "$title" K; fi
        until probe enabled "$title" Cancel | grep -q 'Cancel=1'; do sleep 0.05; done
        # The probe that waits for the outcome is running before the run goes.
        local outcome=Operation start end
        [ "$1" = verify ] && outcome=Verified
        probe logline "$title" "$outcome" 600 >/dev/null &
        local waiter=$!
        sleep 1
        start=$(now)
        : >"$work/hold/go"
        wait "$waiter"
        end=$(now)
        awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
        until probe enabled "$title" Restore | grep -q 'Restore=1'; do sleep 0.05; done
    done
    stop_program "$title" >/dev/null || true
}

report() {  # report WHAT WINDOW CLI
    awk -v what="$1" -v w="$2" -v c="$3" 'BEGIN { printf "%-8s window %6.2f s   extractor-cli.exe %6.2f s   ratio %.2fx\n", what, w, c, w / c }'
}
restore_cli=$(cli_times restore | median)
verify_cli=$(cli_times verify | median)
restore_window=$(window_times restore | median)
verify_window=$(window_times verify | median)
echo "3,002 files of about 1.4 KB, one damaged; medians of $runs runs under Wine"
report restore "$restore_window" "$restore_cli"
report verify "$verify_window" "$verify_cli"
