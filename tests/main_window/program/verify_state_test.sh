#!/usr/bin/env bash
# While a check runs, the real program's window is in the state of a running
# restoration: Restore and Exit disabled, Cancel enabled, read from the controls
# themselves while each run is held at its start (EXTRACTOR_HOLD_RUNS), and the
# idle state again once the verdict is written. Verify is started from the File
# menu with the keyboard and with Ctrl+K; a Cancel stops a check and the log
# gives the counts so far.
# Usage: verify_state_test.sh WINE_RUN EXTRACTOR_EXE WINDOW_PROBE_EXE MAKE_SAMPLE_INDEX_EXE
set -euo pipefail
wine_run=$1 extractor=$2 probe_exe=$3 make_index=$4
source "$(dirname "$0")/../../../scripts/program-driving.sh"
fail() { echo "verify_state_test: $*" >&2; exit 1; }

make_sample_backup "$work/disc" "$make_index"
cp "$extractor" "$work/disc/Extractor.exe"
mkdir -p "$work/hold"
EXTRACTOR_HOLD_RUNS=$(winpath "$work/hold")
export EXTRACTOR_HOLD_RUNS
let_run_go() { : >"$work/hold/go"; }

running="Restore=0 Cancel=1 Exit=0"
idle="Restore=1 Cancel=0 Exit=1"
# Waits until the three buttons say STATE; 1 with what they said after 60 s.
buttons_become() {
    local said=""
    for _ in $(seq 1 300); do
        said=$(probe enabled "$title" Restore Cancel Exit | tr -d '\r' || true)
        [ "$said" = "$1" ] && return 0
        sleep 0.2
    done
    echo "$said"
    return 1
}

start_program "$work/disc"
probe wait "$title" 180 || fail "the main window did not appear"
said=$(buttons_become "$idle") || fail "not idle after the start: $said"

for start in menu ctrl; do
    case $start in
        menu) probe menukey "$title" F 1 || fail "File > Verify backup not chosen" ;;
        ctrl) probe ctrl "$title" K || fail "Ctrl+K not typed" ;;
    esac
    said=$(buttons_become "$running") || fail "Verify from the $start: buttons while it runs: $said"
    let_run_go
    verdict=$(wait_log "$title" "Verified")
    [ "$verdict" = "Verified: all 2 files are intact." ] || fail "Verify from the $start: verdict '$verdict'"
    said=$(buttons_become "$idle") || fail "Verify from the $start: buttons after it: $said"
    echo "verify_state_test: Verify from the $start: $running while held, $idle after the verdict"
done

probe ctrl "$title" K || fail "Ctrl+K not typed"
said=$(buttons_become "$running") || fail "the check to cancel did not start: $said"
# The run goes on only once the window has taken the cancel.
probe clickwait "$title" "Cancel" || fail "Cancel not clicked while checking (status $?)"
let_run_go
counts=$(wait_line "$title" "^Check stopped")
[ "$counts" = "Check stopped: 0 of 2 files checked, 0 damaged." ] || fail "after the cancel: '$counts'"
log=$(probe log "$title" | tr -d '\r')
grep -qx 'Operation canceled by user.' <<<"$log" || fail "no cancel outcome: $log"
said=$(buttons_become "$idle") || fail "buttons after the cancelled check: $said"
stop_program "$title" || fail "Extractor.exe ended with status $?"
echo "verify_state_test: a cancelled check names its counts"
