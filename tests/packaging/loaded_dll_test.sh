#!/usr/bin/env bash
# The installer run again while a process holds the installed 64-bit DLL
# loaded (as a running Explorer does): it succeeds, the new DLL is in place,
# the old file is moved aside and deleted at the next restart.
# Usage: loaded_dll_test.sh SETUP_EXE WORK   (installed before; WINEPREFIX set)
set -euo pipefail
setup=$1 work=$2
wine_run=$PWD/build/win32/wine-run
fail() { echo "loaded_dll_test: $*" >&2; exit 1; }
folder64="$WINEPREFIX/drive_c/Program Files/Lumavex"
pending='HKLM\System\CurrentControlSet\Control\Session Manager'

x86_64-w64-mingw32-gcc -O2 -Wall -o "$work/DllHolder.exe" tests/packaging/DllHolder.c
"$wine_run" "$work/DllHolder.exe" 'C:\Program Files\Lumavex\Ombrix.dll' >"$work/holder.out" 2>&1 &
holder=$!
trap 'kill "$holder" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
    grep -q loaded "$work/holder.out" && break
    sleep 0.1
done
grep -q loaded "$work/holder.out" || fail "the holder did not load the DLL: $(cat "$work/holder.out")"

"$wine_run" "$setup" /S || fail "the installer ended with status $? while the DLL was loaded"
cmp -s build/win32/packaging/win64/Ombrix.dll "$folder64/Ombrix.dll" || fail "the new Ombrix.dll is not in place"
aside=$(cd "$folder64" && ls | grep -vx -e Ombrix.dll -e 'Uninstall Ombrix.exe' || true)
[ "$(printf '%s' "$aside" | grep -c .)" = 1 ] || fail "expected one file moved aside, found: '$aside'"
"$wine_run" reg query "$pending" /v PendingFileRenameOperations </dev/null 2>/dev/null | grep -qF "$aside" ||
    fail "$aside is not to be deleted at the next restart"
echo "ok   - installed over a loaded DLL: $aside moved aside, deleted at the next restart"

kill "$holder" && wait "$holder" 2>/dev/null || true
"$wine_run" wineboot -r </dev/null >/dev/null 2>&1
[ ! -e "$folder64/$aside" ] || fail "$aside is still there after a restart"
echo "ok   - a restart deletes it"
