#!/usr/bin/env bash
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, AddressSanitizer,
# UndefinedBehaviorSanitizer) and runs each for SECONDS (default 60) from its
# corpus, then prints the runs, the coverage and the findings of each target.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# With FUZZ_CORES=N, N targets run at once, each held to a processor of its
# own (taskset), for the long runs; the table then also gives the processor
# time each target had, which is what "an hour of fuzzing" means.
#
# A target starts from its committed corpus fuzz/corpus/<target>/ and from
# seeds made here (the tests' sample indexes, the language file, small ZIP
# archives, and the real archives of ../shared/zip-corpus when present); what
# it finds grows build/fuzz-corpus/<target>/. With FUZZ_UPDATE_CORPUS=1 the
# grown corpus is minimised into the committed one (-merge=1) from its inputs
# of at most 1 KiB, which keeps the committed corpus small (the seeds, larger,
# are made again on every run). Findings land in
# build/fuzz-findings/<target>/; run the target with such a file to replay it.
# Ends with status 1 when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
seconds=${1:-60}
shift || true

build=$root/build/fuzz
shared=${EXTRACTOR_SHARED_DIR:-$root/../shared}
corpus_zip=$shared/zip-corpus
all_targets=(binary_index_fuzzer xml_index_fuzzer zip_archive_fuzzer codecs_fuzzer language_file_fuzzer
             text_fields_fuzzer)
targets=("${@:-${all_targets[@]}}")

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_BUILD_JOBS:-$(nproc)}" --target "${targets[@]}" make-sample-index

# Options of each target: the longest input worth keeping, and its extras.
options_of() {
    case $1 in
        zip_archive_fuzzer) echo "-max_len=65536 -rss_limit_mb=2048 -dict=$root/fuzz/zip.dict" ;;
        codecs_fuzzer) echo "-max_len=65536" ;;
        *) echo "-max_len=16384" ;;
    esac
}

# Seed inputs of a target into a folder.
seed() {
    local target=$1 out=$2
    mkdir -p "$out"
    case $target in
        binary_index_fuzzer|xml_index_fuzzer)
            "$build/tests/index_writer/make-sample-index" "$out" >/dev/null ;;
        zip_archive_fuzzer)
            if [ -d "$corpus_zip" ]; then cp "$corpus_zip"/*.zip "$corpus_zip"/*.ZIP "$out"/ 2>/dev/null || true; fi
            python3 - "$out" <<'EOF'
import sys, zipfile
out = sys.argv[1]
for name, method in (("stored.zip", zipfile.ZIP_STORED), ("deflated.zip", zipfile.ZIP_DEFLATED)):
    with zipfile.ZipFile(f"{out}/{name}", "w", method) as archive:
        archive.writestr("Docs/", "")
        archive.writestr("Docs/a.txt", "restore me " * 20)
        archive.writestr("x.txt", "x")
EOF
            ;;
        codecs_fuzzer)
            python3 "$root/fuzz/codecs_seeds.py" "$out" "$corpus_zip" >/dev/null ;;
        language_file_fuzzer)
            cp "$root/extractor/resources/languages/Deutsch.lng" "$out/" ;;
        text_fields_fuzzer)
            # The first byte picks the parser (0 date, 1 stamp, 2 XML value, 3 integer, 4 command line).
            printf '\x00%s' "05.03.2024 14:30" >"$out/date"
            printf '\x05%s' "3/5/2024 2:30:15.5 PM" >"$out/date-us"
            printf '\x01%s' "2024-03-05_14-30" >"$out/stamp"
            printf '\x02%s' "a &amp; &#233; &#x1F600; &bogus; &#0;" >"$out/xml"
            printf '\x03%s' "-0x7fffffff" >"$out/integer"
            printf '\x04restore\x00--to\x00/tmp/out\x00--json\x00--version=2\x00--\x00--x' >"$out/arguments" ;;
    esac
}

# Runs one target and writes its row (and any findings) to $2.
fuzz_target() {
    local target=$1 row=$2 core=${3:-}
    local committed=$root/fuzz/corpus/$target
    local work=$root/build/fuzz-corpus/$target
    local seeds=$root/build/fuzz-seeds/$target
    local findings=$root/build/fuzz-findings/$target
    local log=$root/build/fuzz-logs/$target.log
    mkdir -p "$committed" "$work" "$findings" "$(dirname "$log")"
    rm -rf "$seeds"
    seed "$target" "$seeds"
    local pin=() status=0 started=$SECONDS
    if [ -n "$core" ]; then pin=(taskset -c "$core"); fi
    local TIMEFORMAT='%U %S'
    # shellcheck disable=SC2046
    { time "${pin[@]}" "$build/fuzz/$target" $(options_of "$target") -timeout=25 -max_total_time="$seconds" \
        -print_final_stats=1 -artifact_prefix="$findings/" "$work" "$committed" "$seeds" >"$log" 2>&1 ||
        status=$?; } 2>"$log.cpu"
    local runs cov ft found cpu
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    ft=$(grep -o 'ft: [0-9]*' "$log" | tail -1 | cut -d' ' -f2)
    cpu=$(awk '{printf "%.0f", $1 + $2}' "$log.cpu" 2>/dev/null || echo '?')
    found=$(find "$findings" -type f | wc -l)
    if [ "$status" -ne 0 ] && [ "$found" -eq 0 ]; then found=1; fi  # stopped without leaving its input
    {
        printf '%-22s %12s %8s %8s %9s %8s %8s\n' "$target" "${runs:-?}" "${cov:-?}" "${ft:-?}" "$found" \
            "$((SECONDS - started))" "$cpu"
        if [ "$found" -ne 0 ]; then
            grep -m3 -E 'ERROR|SUMMARY|deadly signal' "$log" | sed 's/^/    /' || true
            echo "    log: $log; inputs: $findings/"
        fi
        if [ "${FUZZ_UPDATE_CORPUS:-0}" = 1 ]; then
            local merged small
            merged=$(mktemp -d) small=$(mktemp -d)
            find "$committed" "$work" -type f -size -1025c -exec cp {} "$small/" \;
            "$build/fuzz/$target" $(options_of "$target") -merge=1 "$merged" "$small" >/dev/null 2>&1
            rm -rf "$committed" "$small" && mv "$merged" "$committed" && chmod 755 "$committed"
            echo "    corpus: $(find "$committed" -type f | wc -l) inputs, $(du -sk --apparent-size "$committed" | cut -f1) KiB"
        fi
    } >"$row"
}

rows=$(mktemp -d)
trap 'rm -rf "$rows"' EXIT
cores=${FUZZ_CORES:-0}
usable=($(taskset -cp $$ | sed 's/.*: //' | tr ',' ' ' | xargs -n1 | while IFS=- read -r a b; do seq "$a" "${b:-$a}"; done))
running=0 index=0
for target in "${targets[@]}"; do
    if [ "$cores" -gt 0 ]; then
        if [ "$running" -ge "$cores" ]; then wait -n || true; running=$((running - 1)); fi
        fuzz_target "$target" "$rows/$index" "${usable[$((index % ${#usable[@]}))]}" &
        running=$((running + 1))
    else
        fuzz_target "$target" "$rows/$index"
    fi
    index=$((index + 1))
done
wait || true

printf '\n%-22s %12s %8s %8s %9s %8s %8s\n' target runs cov features findings seconds cpu
findings_total=0
for ((i = 0; i < index; i++)); do
    cat "$rows/$i"
    found=$(head -1 "$rows/$i" | awk '{print $5}')
    findings_total=$((findings_total + found))
done
if [ "$findings_total" -ne 0 ]; then
    echo "fuzzing found $findings_total input(s) that break a target"
    exit 1
fi
echo "no findings"
