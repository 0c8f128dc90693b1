#!/usr/bin/env bash
# Memory of backups of many small items: the peak resident size (GNU time's
# %M) of "list", "list --files", "restore --dry-run" and "restore" of ZIP
# backups of 500,000 and 1,000,000 stored one-byte items in 1,000 folders,
# restored into a fresh folder each time. Goal: list and list --files at most
# 96 MiB for 1,000,000 items, growing linearly.
# With --wine the 32-bit Windows build (build/win32) runs the same under Wine
# with 3,000,000 items (slow: restoring them takes a long while under Wine).
#
# Usage: bench/scale-memory.sh [--wine] [--items N[,N...]] [--no-restore]
# BENCH_DIR overrides the work folder (the data is made there once, ~100 MB
# a million items); the restorations go to OUT_DIR (default: beside it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
wine=false restore=true counts=""
while [ $# -gt 0 ]; do
    case $1 in
        --wine) wine=true ;;
        --items) counts=$2; shift ;;
        --no-restore) restore=false ;;
        *) echo "usage: $0 [--wine] [--items N[,N...]] [--no-restore]" >&2; exit 2 ;;
    esac
    shift
done
work=${BENCH_DIR:-$root/build/bench-scale}
out=${OUT_DIR:-$work/out}
if $wine; then
    counts=${counts:-3000000}
    cli=$root/build/win32/cli/extractor-cli.exe
    [ -f "$cli" ] || { echo "build the win32 preset first" >&2; exit 1; }
    run=("$root/build/win32/wine-run" "$cli") prefix=Z:
else
    counts=${counts:-500000,1000000}
    cmake --preset native >/dev/null
    cmake --build --preset native --target extractor-cli >/dev/null
    run=("$root/build/native/cli/extractor-cli") prefix=
fi

measure() {  # label, arguments...: prints the peak and the time
    local label=$1; shift
    local kib seconds status=0
    if $wine; then
        # GNU time cannot wait for Wine's own process: its tree is sampled instead.
        read -r kib seconds status < <(python3 bench/peak_memory.py "${run[@]}" "$@")
    else
        local report
        report=$(mktemp)
        /usr/bin/time -o "$report" -f "%M %e" "${run[@]}" "$@" >/dev/null 2>&1 || status=$?
        read -r kib seconds < <(tail -n 1 "$report")
        rm -f "$report"
    fi
    printf '  %-20s peak %7.1f MiB  %7.1f s  exit %d\n' "$label" "$(echo "$kib / 1024" | bc -l)" "$seconds" "$status"
}

IFS=, read -r -a list <<<"$counts"
for count in "${list[@]}"; do
    name=Items$count
    python3 bench/make_small_items.py "$work" "$name" "$count"
    index=$prefix$work/$name.lxi
    echo "$count items ($(( $(stat -c %s "$work/$name.zip") / 1000000 )) MB archive):"
    measure "list" list "$index"
    measure "list --files" list --files "$index"
    rm -rf "$out"
    measure "restore --dry-run" restore --dry-run --to "$prefix$out" "$index"
    if $restore; then
        measure "restore" restore --to "$prefix$out" "$index"
        rm -rf "$out"
    fi
done
