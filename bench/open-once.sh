#!/usr/bin/env bash
# Opening cost: a ZIP backup of 100,000 one-byte items in 1,000 top-level
# folders, restored with --only one small element, so that opening the backup
# (reading the archive's directory and listing it) is nearly all the work.
# A backup is read once from opening to restoring: the time stays near one
# "list" of the same backup. With a second extractor-cli it is paired against
# that build (an earlier commit's) through farm-bench.
#
# Usage: bench/open-once.sh [OTHER_EXTRACTOR_CLI]
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
work=${BENCH_DIR:-$root/build/bench-open-once}
cmake --preset native >/dev/null
cmake --build --preset native --target extractor-cli >/dev/null
cli=$root/build/native/cli/extractor-cli

mkdir -p "$work"
if [ ! -f "$work/Items.zip" ]; then
    python3 - "$work/Items.zip" <<'PY'
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_STORED) as archive:
    for i in range(100_000):
        archive.writestr(f"folder{i % 1000:04d}/item{i:06d}.txt", b"x")
    archive.writestr("small.txt", b"s")
PY
    python3 bench/write_index.py "$work/Items.lxi" Items
fi
rm -rf "$work/out"
restore=("$cli" restore --to "$work/out" --only small.txt "$work/Items.lxi")
list=("$cli" list "$work/Items.lxi")
if [ $# -ge 1 ]; then
    farm-bench --vs "$1 restore --to $work/out --only small.txt $work/Items.lxi" -- "${restore[*]}"
else
    farm-bench -- "${list[*]}"
    farm-bench -- "${restore[*]}"
fi
