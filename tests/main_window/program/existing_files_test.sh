#!/usr/bin/env bash
# The question before a restoration that would replace files newer than their
# copies in the backup, in the real program: notes.txt is edited after the
# backup was made (dated 2030) and Letters is missing; Replace restores both,
# Keep newer files keeps the edited notes and restores Letters, Cancel writes
# nothing. The dialog's texts fit their controls. With nothing newer on disk
# there is no question. File > Compare with destination names what differs
# and writes nothing. With SCREENSHOT, the screen with the question goes there.
# Every wait is for a state of a window, never for a time.
# Usage: existing_files_test.sh WINE_RUN EXTRACTOR_EXE WINDOW_PROBE_EXE MAKE_SAMPLE_INDEX_EXE [SCREENSHOT]
set -euo pipefail
wine_run=$1 extractor=$2 probe_exe=$3 make_index=$4 screenshot=${5:-}
source "$(dirname "$0")/../../../scripts/program-driving.sh"
fail() { echo "existing_files_test: $*" >&2; exit 1; }

make_sample_backup "$work/disc" "$make_index"
cp "$extractor" "$work/disc/Extractor.exe"
docs=$(documents_folder)
question="Newer files in the destination"
edit_notes() {
    rm -rf "$docs/Letters"
    printf 'edited after the backup\r\n' >"$docs/notes.txt"
    touch -d '2030-05-03 12:00' "$docs/notes.txt"
}

start_program "$work/disc"
probe wait "$title" 180 || fail "the main window did not appear"
for answer in "Replace" "Keep newer files" "Cancel"; do
    edit_notes
    click "$title" "Restore" || fail "no enabled Restore button"
    probe wait "$question" 120 || fail "$answer: no question"
    if [ -n "$screenshot" ] && [ "$answer" = "Replace" ]; then import -window root "$screenshot"; fi
    clipped=$(probe clipped "$question" Tahoma 8 | tr -d '\r') || fail "the question's texts do not fit: $clipped"
    click "$question" "$answer" || fail "no button $answer"
    outcome=$(wait_line "$title" "^Operation ")
    case $answer in
        Replace)
            [ "$outcome" = "Operation completed successfully." ] || fail "Replace: '$outcome'"
            cmp -s "$work/tree/notes.txt" "$docs/notes.txt" || fail "Replace: notes.txt not replaced"
            cmp -s "$work/tree/Letters/letter.txt" "$docs/Letters/letter.txt" || fail "Replace: letter.txt missing" ;;
        "Keep newer files")
            [ "$outcome" = "Operation completed successfully." ] || fail "Keep newer: '$outcome'"
            grep -q 'edited after the backup' "$docs/notes.txt" || fail "Keep newer: notes.txt replaced"
            cmp -s "$work/tree/Letters/letter.txt" "$docs/Letters/letter.txt" || fail "Keep newer: letter.txt missing" ;;
        Cancel)
            [ "$outcome" = "Operation canceled by user." ] || fail "Cancel: '$outcome'"
            grep -q 'edited after the backup' "$docs/notes.txt" || fail "Cancel: notes.txt replaced"
            [ ! -e "$docs/Letters" ] || fail "Cancel: Letters written" ;;
    esac
    echo "existing_files_test: $answer: $outcome"
done

rm -rf "$docs/Letters" "$docs/notes.txt"
click "$title" "Restore" || fail "no enabled Restore button"
outcome=$(wait_line "$title" "^Operation ")
[ "$outcome" = "Operation completed successfully." ] || fail "without newer files: '$outcome'"
! probe present "$question" || fail "a question without newer files"
echo "existing_files_test: no question without newer files"

# File > Compare with destination (the third entry) counts and names what
# differs, and writes nothing.
edit_notes
probe menukey "$title" F 2 || fail "File > Compare with destination not chosen"
counts=$(wait_line "$title" "^Compared with the destination: ")
[ "$counts" = "Compared with the destination: 0 identical, 1 newer on disk, 0 older on disk, 0 different, 1 missing on disk." ] ||
    fail "compare: '$counts'"
[ -n "$(wait_line "$title" 'notes\.txt: newer on disk$')" ] || fail "compare: notes.txt not named"
[ ! -e "$docs/Letters" ] || fail "compare: Letters written"
grep -q 'edited after the backup' "$docs/notes.txt" || fail "compare: notes.txt changed"
echo "existing_files_test: compare: $counts"
rm -rf "$docs/Letters" "$docs/notes.txt"
stop_program "$title" || fail "Extractor.exe ended with status $?"
