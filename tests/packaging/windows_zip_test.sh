#!/usr/bin/env bash
# The portable Windows ZIP as a user carries it to a backup: unpacked into a
# new folder beside a sample backup, Extractor.exe started from there restores
# it; with the German language file set up as the read-me says, the window
# speaks German; extractor-cli.exe answers the package's version.
# Usage: windows_zip_test.sh ZIP VERSION   (from the repository; EXTRACTOR_WINEPREFIX set)
set -euo pipefail
zip=$(realpath "$1") version=$2
tree=$PWD/build/win32
wine_run=$tree/wine-run
probe_exe=$tree/tests/main_window/WindowProbe.exe
source scripts/program-driving.sh
fail() { echo "windows_zip_test: $*" >&2; exit 1; }

unzip -q "$zip" -d "$work/unpacked"
folder=$work/unpacked/Extractor-$version-windows
contents=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
[ "$contents" = "./Extractor.exe ./LICENSE ./README.txt ./extractor-cli.exe ./languages/Deutsch.lng " ] ||
    fail "unexpected contents: $contents"
[ "$(grep -c $'\r$' "$folder/README.txt")" = "$(wc -l <"$folder/README.txt")" ] || fail "README.txt has lines without CRLF"
grep -q 'Extractor\.lng' "$folder/README.txt" || fail "README.txt does not say how to use the language file"

answer=$("$wine_run" "$folder/extractor-cli.exe" --version | tr -d '\r')
[ "$answer" = "extractor-cli $version" ] || fail "extractor-cli.exe --version said '$answer'"
echo "ok   - contents, read-me and 'extractor-cli.exe --version' ($answer)"

make_sample_backup "$folder" "$tree/tests/index_writer/make-sample-index.exe"
docs=$(documents_folder)

# restore_with TITLE BUTTON OUTCOME: starts the program in the unpacked folder and restores.
restore_with() {
    rm -rf "$docs/Letters" "$docs/notes.txt"
    start_program "$folder"
    probe wait "$1" 180 || fail "no window '$1'"
    click "$1" "$2" || fail "no enabled button '$2'"
    outcome=$(wait_line "$1" "^$3\$")
    [ "$outcome" = "$3" ] || fail "no outcome line '$3' in the log"
    cmp -s "$work/tree/Letters/letter.txt" "$docs/Letters/letter.txt" || fail "Letters\\letter.txt not restored"
    cmp -s "$work/tree/notes.txt" "$docs/notes.txt" || fail "notes.txt not restored"
    stop_program "$1" || fail "Extractor.exe ended with status $?"
    rm -rf "$docs/Letters" "$docs/notes.txt"
}
restore_with "$title" "Restore" "Operation completed successfully."
echo "ok   - Extractor.exe from the unpacked folder restores the sample backup"
cp "$folder/languages/Deutsch.lng" "$folder/Extractor.lng"
restore_with "Lumavex Wiederherstellung von Sicherungen" "Wiederherstellen" "Vorgang erfolgreich abgeschlossen."
echo "ok   - with languages\\Deutsch.lng copied as Extractor.lng it restores in German"
