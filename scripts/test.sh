#!/usr/bin/env bash
# Builds everything and runs every test: natively (with sanitizers) and for
# Windows under Wine (32-bit deliverables and tests; the 64-bit shell extension);
# then makes the packages and installs each as a user would.
# Installs what is missing first. Usage: scripts/test.sh
#
# CTest runs as many tests at once as the presets say (two); the heavy ones
# (4 GiB items, killed runs, the DPI prefixes) never overlap (resource lock
# "heavy", RUN_SERIAL). As root, the cases that permissions would stop run once
# more in a user namespace (<program>.unprivileged). After the native tests the
# threads of a restoration run under ThreadSanitizer, and every fuzz target
# runs EXTRACTOR_FUZZ_SECONDS (default 30) from its corpus.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash scripts/setup.sh

step() { printf '\n=== %s\n' "$*"; }
jobs=$(nproc)
# Runs a CTest command (with the preset's job count) and counts its skips in
# one line, since CTest's summary lists them without a count.
counted_ctest() {
    local log status=0
    log=$(mktemp)
    "$@" 2>&1 | tee "$log" || status=$?
    echo "skipped: $(grep -c '(Skipped)$' "$log" || true) tests (listed above; each one's output says why)"
    rm -f "$log"
    return "$status"
}

step "native build and tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
cmake --preset native-asan >/dev/null
cmake --build --preset native-asan -j "$jobs"
counted_ctest ctest --preset native-asan

step "restoration threads under ThreadSanitizer"
cmake --preset native-tsan >/dev/null
cmake --build --preset native-tsan -j "$jobs" --target zip_tests restoration_tests cli_tests
counted_ctest ctest --preset native-tsan -R 'ThreadedExtraction|FolderRestore|ZipBackup|CopyThreads'

step "fuzz targets, ${EXTRACTOR_FUZZ_SECONDS:-30} s each, one per processor at a time"
FUZZ_CORES=${FUZZ_CORES:-$(nproc)} bash scripts/fuzz.sh "${EXTRACTOR_FUZZ_SECONDS:-30}"

for tree in win32 win64; do
    step "$tree build"
    cmake --preset "$tree" >/dev/null
    cmake --build --preset "$tree" -j "$jobs"
done

export EXTRACTOR_WINEPREFIX="$root/build/wine"
stop_wine() { WINEPREFIX="$EXTRACTOR_WINEPREFIX" wineserver -k >/dev/null 2>&1 || true; }
trap stop_wine EXIT
for tree in win32 win64; do
    step "$tree tests under Wine"
    counted_ctest xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset "$tree"
done
step "packages"
bash scripts/package.sh
step "packages installed and tried"
bash scripts/package-test.sh
step "all tests passed"
