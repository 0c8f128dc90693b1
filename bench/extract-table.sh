#!/usr/bin/env bash
# The extraction table: extractor-cli extract (native preset) against the peers
# that are installed (bsdtar, 7zz, unzip) on an 864 MiB tree of 16,589 files in
# a ZIP made by zip -6: into a tmpfs and into a folder on the disk, fresh and
# over an earlier copy; medians and the ratio to the fastest peer per row.
# Targets: at most 0.50x the fastest peer fresh (tmpfs and disk), at most 0.75x
# over an earlier copy, peak memory at most 64 MiB.
#
# Usage: bench/extract-table.sh [--runs N] [--rows tmpfs,disk,over] [--folder] [--million] [--also LABEL=PROGRAM]...
#   --folder   also restores the corpus from a folder backup, against cp -r
#   --million  also lists and extracts 1,000,000 one-byte items in 1,000 folders
# Prefix with `taskset -c 0` for the figures on one core.
# Needs: scripts/setup.sh --bench (the peers that are missing are left out).
# BENCH_TMPFS and BENCH_DISK override the work folders.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

for tool in zip /usr/bin/time python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool: run scripts/setup.sh --bench" >&2; exit 1; }
done
if [ -d /dev/shm ] && [ "$(stat -f -c %T /dev/shm)" = tmpfs ]; then
    tmpfs=${BENCH_TMPFS:-/dev/shm/extractor-table-$(id -u)}
else
    echo "no tmpfs at /dev/shm: set BENCH_TMPFS" >&2
    exit 1
fi
disk=${BENCH_DISK:-$root/build/bench-table}

cmake --preset native >/dev/null
cmake --build --preset native --target extractor-cli >/dev/null
python3 bench/extract_table.py build/native/cli/extractor-cli "$tmpfs" "$disk" "$root/build/bench-corpus-table" "$@"
