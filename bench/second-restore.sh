#!/usr/bin/env bash
# A second restore of the extraction table's corpus over the copy the first
# one made (every file identical: read and checked, nothing written), and
# compare of the same, as ratios to the first restore; into a tmpfs and into
# a folder on the disk. Targets: the second restore and compare at most 0.35x
# the first.
#
# Usage: bench/second-restore.sh [--runs N]
# Needs: scripts/setup.sh --bench. BENCH_TMPFS and BENCH_DISK override the work folders.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

for tool in zip /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 1; }
done
if [ -d /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ]; then
    tmpfs=${BENCH_TMPFS:-/dev/shm/extractor-second-$(id -u)}
else
    echo "no tmpfs at /dev/shm: set BENCH_TMPFS" >&2
    exit 1
fi
disk=${BENCH_DISK:-$root/build/bench-second}

cmake --preset native >/dev/null
cmake --build --preset native --target extractor-cli >/dev/null
python3 bench/second_restore.py build/native/cli/extractor-cli "$tmpfs" "$disk" "$root/build/bench-corpus-table" "$@"
rm -rf "$tmpfs"
