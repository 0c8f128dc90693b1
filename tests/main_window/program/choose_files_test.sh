#!/usr/bin/env bash
# "Choose files" in the real program, driven from outside as a user does:
# Ctrl+F opens it with only the backup's elements in the tree, a folder's
# files are made when it opens, a search shows the match inside its folders
# with its count, Tick all shown chooses it, OK gives the element rows their
# states (partly ticked, empty), and Restore restores exactly the chosen file.
# Every wait is for a state of the windows, never for a time.
# Usage: choose_files_test.sh WINE_RUN EXTRACTOR_EXE WINDOW_PROBE_EXE MAKE_SAMPLE_INDEX_EXE
set -euo pipefail
wine_run=$1 extractor=$2 probe_exe=$3 make_index=$4
source "$(dirname "$0")/../../../scripts/program-driving.sh"
fail() { echo "choose_files_test: $*" >&2; exit 1; }
dialog="Choose files"

# The sample backup with a second folder below Letters: three files in all.
make_sample_backup "$work/disc" "$make_index"
mkdir -p "$work/tree/Letters/old"
printf 'a draft\r\n' >"$work/tree/Letters/old/draft.txt"
(cd "$work/tree" && zip -q -r -X "$work/disc/Sample backup 2024-03-05_14-30.zip" Letters/old)
cp "$extractor" "$work/disc/Extractor.exe"

docs=$(documents_folder)
rm -rf "$docs/Letters" "$docs/notes.txt"

start_program "$work/disc"
probe wait "$title" 180 || fail "the main window did not appear"
probe ctrl "$title" F || fail "Ctrl+F (Choose files) not typed"
probe wait "$dialog" 120 || fail "the dialog did not open"
probe treecount "$dialog" 2 60 >/dev/null || fail "not only the two elements at first"

# Open Letters, then take everything out: Letters and notes.txt unticked.
probe treekeys "$dialog" home right
probe treecount "$dialog" 4 60 >/dev/null || fail "Letters did not open into its folder and file"
probe treekeys "$dialog" home space end space
probe label "$dialog" "0 of 3 files" 60 >/dev/null || fail "unticking both elements left files chosen"

probe type "$dialog" draft
count=$(probe label "$dialog" "1 of 3 files match" 60) || fail "no count of the search"
probe treecount "$dialog" 3 60 >/dev/null || fail "the search shows more than the match and its folders"
click "$dialog" "Tick all shown" || fail "no Tick all shown button"
probe label "$dialog" "1 of 3 files, " 60 >/dev/null || fail "the match was not chosen"
click "$dialog" "OK" || fail "no OK button"
probe gone "$dialog" 60 || fail "the dialog did not close"

[ "$(probe rowstate "$title" 0 | tr -d '\r')" = 3 ] || fail "Letters is not partly ticked"
[ "$(probe rowstate "$title" 1 | tr -d '\r')" = 1 ] || fail "notes.txt is not unticked"
echo "choose_files_test: search '$(tr -d '\r' <<<"$count")', Letters partly ticked, notes.txt not"

click "$title" "Restore" || fail "no enabled Restore button"
summary=$(wait_line "$title" "^Restored")
case "$summary" in "Restored 1 of 3 files ("*"; failed: 0; time: "*) ;; *) fail "summary: '$summary'" ;; esac
cmp -s "$work/tree/Letters/old/draft.txt" "$docs/Letters/old/draft.txt" || fail "the chosen file was not restored"
[ ! -e "$docs/Letters/letter.txt" ] && [ ! -e "$docs/notes.txt" ] || fail "files that were not chosen were restored"
rm -rf "$docs/Letters" "$docs/notes.txt"
stop_program "$title" || fail "the program did not end cleanly"
echo "choose_files_test: restored exactly the chosen file: $summary"
