#!/usr/bin/env bash
# Starts Extractor.exe under Wine on a sample backup and saves screenshots of
# its windows: the index selection dialog, the main window before and after a
# restoration, the About dialog, "Choose files" with a search typed and the
# main window with its choice, the version dialog and the main window in German. Under Xvfb unless DISPLAY is set. Usage: scripts/screenshots.sh [OUTDIR]
# (default build/screenshots). Expects the win32 tree to be configured (scripts/test.sh
# or cmake --preset win32); builds what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$(realpath -m "${1:-build/screenshots}")

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$out"
fi

cmake --preset win32 >/dev/null
cmake --build --preset win32 --target Extractor window_probe make-sample-index >/dev/null
tree=$root/build/win32
export EXTRACTOR_WINEPREFIX=${EXTRACTOR_WINEPREFIX:-$root/build/wine}
wine_run=$tree/wine-run
probe_exe=$tree/tests/main_window/WindowProbe.exe
mkdir -p "$out"
source scripts/program-driving.sh

# Saves the window with that title (its X window, frame included) as OUT/NAME.png.
shoot() {
    xdotool mousemove 1279 1023  # no tooltip under the pointer
    sleep 1
    local id
    id=$(xdotool search --onlyvisible --name "^$1\$" | head -n 1)
    import -window "$id" "$out/$2.png"
    echo "screenshots: $out/$2.png"
}
# A disc with a backup, its index in both forms, and the program beside it.
disc=$work/disc
mkdir -p "$disc" "$work/tree/Documents/Budget" "$work/tree/Photos/2024"
"$wine_run" "$tree/tests/index_writer/make-sample-index.exe" "$(winpath "$disc")" >/dev/null
printf 'Dear reader,\r\nthis letter was backed up.\r\n' >"$work/tree/Documents/letter.txt"
printf 'month;amount\r\njanuary;120\r\n' >"$work/tree/Documents/Budget/2024.csv"
head -c 100000 /dev/urandom >"$work/tree/Photos/2024/beach.jpg"
printf 'Notes\r\n' >"$work/tree/notes.txt"
(cd "$work/tree" && zip -q -r -X "$disc/Sample backup 2024-03-05_14-30.zip" .)
(cd "$work/tree" && zip -q -r -X "$disc/Sample backup 2024-02-01_09-00.zip" .)
cp "$tree/extractor/main_window/Extractor.exe" "$disc/"
docs=$(documents_folder)

# Two indexes: the selection dialog comes first.
start_program "$disc"
probe wait "Select archive to open" 180
probe tree "Select archive to open"
shoot "Select archive to open" index-selection
probe key "Select archive to open" return
probe wait "$title" 60
shoot "$title" main-window
click "$title" "Restore"
wait_line "$title" "^Restored " >/dev/null
shoot "$title" main-window-restored
probe ctrl "$title" K
wait_line "$title" "^Verified" >/dev/null
shoot "$title" main-window-verified
# Help > About from the keyboard, as a user opens it.
open_about
probe wait "About" 60
shoot "About" about
probe key "About" return
# Choose files: Documents opened and unticked, then a search for "2024" (a
# folder and a file) whose matches are ticked; OK, and the rows show the choice.
probe ctrl "$title" F
probe wait "Choose files" 60
probe treekeys "Choose files" home right
probe treecount "Choose files" 5 60 >/dev/null
probe treekeys "Choose files" home space
probe type "Choose files" 2024
probe label "Choose files" "2 of 4 files match" 60 >/dev/null
click "Choose files" "Tick all shown"
probe label "Choose files" "3 of 4 files" 60 >/dev/null
shoot "Choose files" choose-files
click "Choose files" "OK"
probe gone "Choose files" 60
shoot "$title" main-window-chosen
stop_program "$title" || true

# Only the older version left, one index: the version dialog.
rm "$disc/sample-xml.lxi"
mv "$disc/Sample backup 2024-03-05_14-30.zip" "$work/current.zip"
start_program "$disc"
probe wait "Select the desired archive version" 180
shoot "Select the desired archive version" version-selection
probe key "Select the desired archive version" return
probe wait "$title" 60
stop_program "$title" || true
mv "$work/current.zip" "$disc/Sample backup 2024-03-05_14-30.zip"

# A German language file beside the program.
cp extractor/resources/languages/Deutsch.lng "$disc/Extractor.lng"
start_program "$disc"
german="Lumavex Wiederherstellung von Sicherungen"
probe wait "$german" 180
shoot "$german" main-window-german
click "$german" "Wiederherstellen"
wait_line "$german" "^Wiederhergestellt: " >/dev/null
shoot "$german" main-window-german-restored
stop_program "$german" || true
rm "$disc/Extractor.lng"

# A larger backup with one damaged item: half-way, then the end with the
# failure line, its reason and the summary.
big=$work/big
mkdir -p "$big" "$work/bigtree/Big"
"$wine_run" "$tree/tests/index_writer/make-sample-index.exe" "$(winpath "$big")" >/dev/null
rm "$big/sample-xml.lxi"
# Many small files: the per-file work makes the run long enough to watch.
(cd "$work/bigtree/Big" && head -c 9830400 /dev/urandom | split -b 8192 -a 4 - part)
printf 'this item will be damaged on the disc\r\n' >"$work/bigtree/Big/zz-damaged.txt"
(cd "$work/bigtree" && zip -q -0 -r -X "$big/Sample backup 2024-03-05_14-30.zip" .)
perl -0777 -pi -e 's/will be damaged/WILL be damaged/' "$big/Sample backup 2024-03-05_14-30.zip"
cp "$tree/extractor/main_window/Extractor.exe" "$big/"
start_program "$big"
probe wait "$title" 180
click "$title" "Restore"
for _ in $(seq 1 600); do
    read -r position maximum < <(probe bar "$title" | tr -d '\r')
    if [ "$position" -ge $((maximum * 2 / 5)) ] && [ "$position" -lt "$maximum" ]; then break; fi
done
shoot "$title" main-window-progress
wait_line "$title" "^Restored " >/dev/null
shoot "$title" main-window-failure
stop_program "$title" || true
echo "screenshots: restored files are in $docs"
