#!/usr/bin/env bash
# The window's pace against the command line's, natively: the main window on
# the headless backend (window_pace_bench) restores and checks the ZIP backup
# of bench/pace_backup.py, timed from its buttons to the outcome, beside
# extractor-cli restore and verify of the same, whole processes. Prints the
# medians and the ratios. Goal: the window at most 2x the command line.
#
# Usage: bench/window-pace-native.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake --preset native >/dev/null
cmake --build --preset native -j "$(nproc)" --target extractor-cli make-sample-index window_pace_bench >/dev/null
bin=$PWD/build/native
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/disc"
"$bin/tests/index_writer/make-sample-index" "$work/disc" >/dev/null
rm "$work/disc/sample-xml.lxi"  # one index: no choice to make
python3 bench/pace_backup.py "$work/disc"

now() { date +%s.%N; }
median() { sort -g | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
cli_time() {  # cli_time ARGS...
    local start end
    start=$(now)
    "$bin/cli/extractor-cli" "$@" >/dev/null 2>&1 || true
    end=$(now)
    awk -v a="$start" -v b="$end" 'BEGIN { print b - a }'
}
: >"$work/window" && : >"$work/cli-restore" && : >"$work/cli-verify"
for _ in $(seq 1 "$runs"); do
    rm -rf "$work/to" && mkdir "$work/to"
    "$bin/bench/window_pace_bench" "$work/disc/" "$work/to/" >>"$work/window"
    rm -rf "$work/to" && mkdir "$work/to"
    cli_time restore --to "$work/to" "$work/disc/sample.lxi" >>"$work/cli-restore"
    cli_time verify "$work/disc/sample.lxi" >>"$work/cli-verify"
done
report() {  # report WHAT WINDOW CLI
    awk -v what="$1" -v w="$2" -v c="$3" 'BEGIN { printf "%-8s window %6.3f s   extractor-cli %6.3f s   ratio %.2fx\n", what, w, c, w / c }'
}
echo "3,002 files of about 1.4 KB, one damaged; medians of $runs runs, natively (headless window)"
report restore "$(awk '$1 == "restore" { print $2 }' "$work/window" | median)" "$(median <"$work/cli-restore")"
report verify "$(awk '$1 == "verify" { print $2 }' "$work/window" | median)" "$(median <"$work/cli-verify")"
