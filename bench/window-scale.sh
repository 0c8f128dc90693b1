#!/usr/bin/env bash
# Extractor.exe opening a backup of many small items under Wine: the time from
# the program's start until its list shows the backup's elements (Restore
# enabled), the program's peak resident size by then, and a screenshot of the
# window. The backup (COUNT stored one-byte items in 1,000 folders) is made
# once by bench/make_small_items.py; the 32-bit program has 4 GiB at most.
#
# Usage: bench/window-scale.sh [COUNT]   (default 3,000,000; needs the win32
# tree: cmake --build --preset win32). BENCH_DIR overrides the work folder
# (default build/bench-scale, shared with bench/scale-memory.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
count=${1:-3000000}
tree=$root/build/win32
export EXTRACTOR_WINEPREFIX=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
wine_run=$tree/wine-run
probe_exe=$tree/tests/main_window/WindowProbe.exe
for needed in "$wine_run" "$probe_exe" "$tree/extractor/main_window/Extractor.exe"; do
    [ -e "$needed" ] || { echo "window-scale: missing $needed; build the win32 preset" >&2; exit 1; }
done
if [ -z "${DISPLAY:-}" ]; then exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"; fi
source scripts/program-driving.sh

data=${BENCH_DIR:-$root/build/bench-scale}
name=Items$count
python3 bench/make_small_items.py "$data" "$name" "$count"
disc=$work/disc
mkdir -p "$disc"
ln -s "$data/$name.zip" "$disc/$name.zip"
cp "$data/$name.lxi" "$disc/$name.lxi"
cp "$tree/extractor/main_window/Extractor.exe" "$disc/Extractor.exe"

# The program's own process, as Wine runs it (not the launcher).
program_pid() { pgrep -f 'Extractor\.exe' | while read -r pid; do
    grep -q '^VmHWM' "/proc/$pid/status" 2>/dev/null && tr '\0' ' ' <"/proc/$pid/cmdline" | grep -qv wine-run && echo "$pid"
done | tail -n 1; }

start=$(date +%s.%N)
start_program "$disc"
probe wait "$title" 600 >/dev/null || { echo "window-scale: no window" >&2; exit 1; }
until probe enabled "$title" Restore 2>/dev/null | grep -q 'Restore=1'; do
    kill -0 "$program" 2>/dev/null || { echo "window-scale: the program ended" >&2; exit 1; }
    sleep 0.2
done
end=$(date +%s.%N)
pid=$(program_pid)
peak=$(awk '/^VmHWM/ {print $2}' "/proc/$pid/status")
shot=${SHOT:-$root/build/window-scale-$count.png}
import -window root "$shot"
printf '%d items: the window lists the elements after %.1f s; peak %.1f MiB; screenshot %s\n' \
    "$count" "$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')" "$(echo "$peak / 1024" | bc -l)" "$shot"
stop_program "$title"
