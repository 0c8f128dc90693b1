#!/usr/bin/env bash
# Starts Extractor.exe as a separate process the way a user does: copied beside
# a sample backup and double-clicked (started in that folder). Waits for its
# window by title, presses Restore, and checks the log's outcome and summary and
# the files restored into the documents folder; then Verify from the menu, and
# a restoration with one element unchecked. A backup of many files with one
# damaged item: the damaged item is named with its reason, the others restored,
# and the bar is full at the end (its positions between are the in-process
# tests' to check, where the test holds the run: MainWindowRunTest). A start in
# a folder without any index must show the "No archive indexes" box before the window.
# Every wait is for a state of the window, never for a time.
# Usage: program_test.sh WINE_RUN EXTRACTOR_EXE WINDOW_PROBE_EXE MAKE_SAMPLE_INDEX_EXE
set -euo pipefail
wine_run=$1 extractor=$2 probe_exe=$3 make_index=$4
source "$(dirname "$0")/../../../scripts/program-driving.sh"
fail() { echo "program_test: $*" >&2; exit 1; }

make_sample_backup "$work/disc" "$make_index"
cp "$extractor" "$work/disc/Extractor.exe"

docs=$(documents_folder)
rm -rf "$docs/Letters" "$docs/notes.txt"

start_program "$work/disc"
probe wait "$title" 180 || fail "the main window did not appear"
destination=$(probe edit "$title" | tr -d '\r')
case "$destination" in *Documents\\) ;; *) fail "unexpected destination '$destination'" ;; esac
click "$title" "Restore" || fail "no enabled Restore button"
summary=$(wait_log "$title" "Restored")
outcome=$(probe log "$title" | tr -d '\r' | head -n 1)
[ "$outcome" = "Operation completed successfully." ] || fail "outcome line: '$outcome'"
case "$summary" in "Restored 2 files ("*"; failed: 0; time: "*) ;; *) fail "summary: '$summary'" ;; esac
cmp -s "$work/tree/Letters/letter.txt" "$docs/Letters/letter.txt" || fail "Letters\\letter.txt not restored"
cmp -s "$work/tree/notes.txt" "$docs/notes.txt" || fail "notes.txt not restored"
rm -rf "$docs/Letters" "$docs/notes.txt"

# Verify from the menu: its verdict, nothing written.
probe ctrl "$title" K || fail "Ctrl+K (Verify backup) not typed"
verdict=$(wait_log "$title" "Verified")
[ "$verdict" = "Verified: all 2 files are intact." ] || fail "verdict: '$verdict'"
[ ! -e "$docs/notes.txt" ] || fail "a check wrote notes.txt"

# The second row (notes.txt) unchecked: only Letters is restored.
probe toggle "$title" 1
probe checked "$title" 1 0 60 >/dev/null || fail "the second row was not unticked"
click "$title" "Restore" || fail "no enabled Restore button with one row checked"
wait_log "$title" "Restored" >/dev/null
[ -e "$docs/Letters/letter.txt" ] || fail "the checked element was not restored"
[ ! -e "$docs/notes.txt" ] || fail "the unchecked notes.txt was restored"
stop_program "$title" || fail "Extractor.exe ended with status $?"
rm -rf "$docs/Letters" "$docs/notes.txt"

# A larger backup with one damaged item: the item is named with its reason.
big=$work/big
make_sample_backup "$big" "$make_index"
mkdir -p "$work/bigtree/Big"
# Many small files.
(cd "$work/bigtree/Big" && head -c 9830400 /dev/urandom | split -b 8192 -a 4 - part)
printf 'this item will be damaged on the disc\r\n' >"$work/bigtree/Big/zz-damaged.txt"
zip_file="$big/Sample backup 2024-03-05_14-30.zip"
rm -f "$zip_file"
(cd "$work/bigtree" && zip -q -0 -r -X "$zip_file" .)
perl -0777 -pi -e 's/will be damaged/WILL be damaged/' "$zip_file"
cp "$extractor" "$big/Extractor.exe"
rm -rf "$docs/Big"
start_program "$big"
probe wait "$title" 180 || fail "the main window did not appear for the large backup"
click "$title" "Restore" || fail "no enabled Restore button for the large backup"
wait_line "$title" "^Restored " >/dev/null
log=$(probe log "$title" | tr -d '\r')
grep -qx 'Operation completed. There were errors.' <<<"$log" || fail "no outcome with errors: $log"
grep -q 'zz-damaged.txt: damaged data (CRC mismatch)$' <<<"$log" || fail "no reason for the damaged item: $log"
cmp -s "$work/bigtree/Big/partabcd" "$docs/Big/partabcd" || fail "an intact item was not restored"
read -r position maximum < <(probe bar "$title" | tr -d '\r')
[ "$position" = "$maximum" ] || fail "the bar is not full at the end: $position/$maximum"
stop_program "$title" || fail "Extractor.exe ended with status $?"
rm -rf "$docs/Big"

# Without an index: the box first, then the window.
mkdir "$work/empty"
cp "$extractor" "$work/empty/Extractor.exe"
start_program "$work/empty"
probe wait "No archive indexes" 180 || fail "no 'No archive indexes' box"
probe present "$title" && fail "the main window showed before the box"
# OK on the box; the box may take a moment to take input under a busy display.
for _ in 1 2 3 4 5 6; do
    probe click "No archive indexes" "OK" || true
    probe wait "$title" 10 && break
done
probe wait "$title" 1 || fail "the main window did not follow the box"
stop_program "$title" || fail "Extractor.exe ended with status $?"
echo "program_test: passed"
