#!/usr/bin/env bash
# "Choose files" at scale, under Wine: ZIP backups of 1,000,000 one-byte items
# in 1,000 folders and in 100 folders (10,000 files each), opened by
# Extractor.exe; the program times itself (EXTRACTOR_CHOOSE_FILES_TIMES):
#   tree    making the dialog's tree from the listing (the first opening only)
#   open    Ctrl+F to the tree shown, the tree included
#   expand  the first folder opened (1,000 or 10,000 files made in the control)
#   search  each keystroke of "f0042" to its result shown, then "*" (the
#           pattern "f0042*", matched against every item's path)
# and the memory: the tree's own bytes, and the program's resident size with
# the backup open and with the dialog open. Goals: open < 2 s, expanding
# 10,000 files < 0.5 s, a keystroke < 0.3 s. Each figure is printed as min,
# median and max of RUNS runs: quote the median.
#
# Usage: bench/choose-files.sh [RUNS]   (default 5; needs the win32 tree: cmake --build --preset win32)
# BENCH_DIR overrides where the backups are made once (~100 MB each).
set -euo pipefail
export LC_ALL=C
cd "$(dirname "$0")/.."
root=$PWD
runs=${1:-5}
tree=$root/build/win32
export EXTRACTOR_WINEPREFIX=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
wine_run=$tree/wine-run
probe_exe=$tree/tests/main_window/WindowProbe.exe
extractor=$tree/extractor/main_window/Extractor.exe
for needed in "$wine_run" "$probe_exe" "$extractor"; do
    [ -e "$needed" ] || { echo "choose-files: missing $needed; build the win32 preset" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
source scripts/program-driving.sh
bench=${BENCH_DIR:-$root/build/bench-choose-files}
dialog="Choose files"

# The resident size in MiB of the program's processes (the largest one).
resident() {
    local pids=$program largest=0 next rss
    while [ -n "$pids" ]; do
        next=""
        for pid in $pids; do
            rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0)
            [ "${rss:-0}" -gt "$largest" ] && largest=$rss
            next="$next $(cat /proc/"$pid"/task/*/children 2>/dev/null || true)"
        done
        pids=$(echo $next)
    done
    echo $((largest / 1024))
}
# Waits until the times file has N lines of WHAT; prints the last one's value.
timed() {
    for _ in $(seq 1 1200); do
        [ "$(grep -c "^$1 " "$times" || true)" -ge "$2" ] && break
        sleep 0.1
    done
    grep "^$1 " "$times" | tail -n 1 | tr -d '\r' | awk '{print $2}'
}

# min / median / max of the numbers on standard input.
spread() { sort -g | awk '{a[NR] = $1} END {printf "%.3f / %.3f / %.3f", a[1], a[int((NR + 1) / 2)], a[NR]}'; }

# One run: the program started, the dialog opened, a folder expanded, f0042*
# typed; appends the times to the lists.
measure() {
    : >"$times"
    start_program "$disc"
    # The window shows once the backup is listed.
    probe wait "$title" 600 >/dev/null || { echo "choose-files: no main window" >&2; exit 1; }
    before=$(resident)
    probe ctrl "$title" F
    echo "$(timed tree 1) $(timed open 1)" >>"$work/opens"
    probe wait "$dialog" 60 >/dev/null
    after=$(resident)
    probe treekeys "$dialog" home right
    timed expand 1 >>"$work/expands"
    for n in 1 2 3 4 5; do
        probe type "$dialog" "$(printf 'f0042' | cut -c "$n")"
        timed search "$n" >>"$work/keys"
    done
    probe type "$dialog" "*"  # now a pattern, matched against every path
    timed search 6 >>"$work/patterns"
    bytes=$(timed tree-bytes 1)
    probe key "$dialog" escape >/dev/null
    probe gone "$dialog" 60 >/dev/null
    stop_program "$title" || true
}

for folders in 1000 100; do
    disc=$bench/items-$folders
    python3 bench/make_small_items.py "$disc" "items" 1000000 "$folders"
    cp "$extractor" "$disc/Extractor.exe"
    times=$work/times.txt
    EXTRACTOR_CHOOSE_FILES_TIMES=$(winpath "$times")
    export EXTRACTOR_CHOOSE_FILES_TIMES
    rm -f "$work/opens" "$work/expands" "$work/keys" "$work/patterns"
    for _ in $(seq 1 "$runs"); do measure; done
    echo "choose-files: 1,000,000 items in $folders folders, $runs runs, seconds min / median / max:"
    echo "choose-files:   tree $(cut -d' ' -f1 "$work/opens" | spread), open (tree included) $(cut -d' ' -f2 "$work/opens" | spread)"
    echo "choose-files:   expand a folder of $((1000000 / folders)) files $(spread <"$work/expands")"
    echo "choose-files:   a keystroke of f0042 $(spread <"$work/keys"), then * (a pattern) $(spread <"$work/patterns")"
    printf 'choose-files:   memory: tree %.1f MiB; program %s MiB with the backup open, %s MiB with the dialog open\n' \
        "$(awk -v b="$bytes" 'BEGIN {print b / 1048576}')" "$before" "$after"
done
