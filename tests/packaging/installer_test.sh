#!/usr/bin/env bash
# The shell extension's installer under Wine, run silently as an administrator
# deploying it would: both DLLs in their Program Files folders, registered in
# their own registry views, an Apps & features entry; the COM client tests
# create the handler from the installed DLLs; a second install while a
# process holds the DLL loaded replaces it at the next restart; the silent
# uninstaller leaves no file and no entry.
# Usage: installer_test.sh SETUP_EXE   (from the repository; EXTRACTOR_WINEPREFIX set)
set -euo pipefail
setup=$(realpath "$1")
export WINEPREFIX=$EXTRACTOR_WINEPREFIX
wine_run=$PWD/build/win32/wine-run
source tests/packaging/registry_checks.sh
fail() { echo "installer_test: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

folder64="$WINEPREFIX/drive_c/Program Files/Lumavex"
folder32="$WINEPREFIX/drive_c/Program Files (x86)/Lumavex"
dll64='C:\Program Files\Lumavex\Ombrix.dll'
dll32='C:\Program Files (x86)\Lumavex\Ombrix.dll'
uninstaller="$folder64/Uninstall Ombrix.exe"

# The uninstaller runs from a copy, as it does by itself when started from its
# folder; "_?=" keeps it from copying itself once more and waiting for nothing
# (its folders are fixed, so the path given is not used; it has no blanks,
# which Wine would quote and the uninstaller would then not recognise).
uninstall() {
    cp "$uninstaller" "$work/uninstall.exe"
    "$wine_run" "$work/uninstall.exe" /S '_?=C:\windows'
}
# A run that failed half-way must not decide this one.
if [ -f "$uninstaller" ]; then
    uninstall || true
fi

install_and_check() {
    "$wine_run" "$setup" /S || fail "the installer ended with status $?"
    cmp -s build/win32/packaging/win64/Ombrix.dll "$folder64/Ombrix.dll" || fail "64-bit Ombrix.dll not installed"
    cmp -s build/win32/packaging/win32/Ombrix.dll "$folder32/Ombrix.dll" || fail "32-bit Ombrix.dll not installed"
    [ -f "$uninstaller" ] || fail "no uninstaller"
    expect_registered 64 "$dll64"
    expect_registered 32 "$dll32"
    expect_uninstall_entry
}
# Windows asks for elevation when the manifest requires it.
grep -aq 'level="requireAdministrator"' "$setup" || fail "the installer does not ask for elevation"
install_and_check
echo "ok   - installed: both DLLs in place, each registered in its view, Apps & features entry"

# The client tests register the DLL they load and unregister it at the end.
for tree in win64 win32; do
    dll=$dll64
    [ "$tree" = win32 ] && dll=$dll32
    OMBRIX_DLL_UNDER_TEST=$dll bash tests/shell_extension/run_client_tests.sh "build/$tree/wine-run" \
        "build/$tree/tests/shell_extension/ombrix_client_tests.exe" \
        "build/$tree/tests/shell_extension/stub/Lumavex.exe" >"$work/client-$tree.log" 2>&1 ||
        { cat "$work/client-$tree.log"; fail "the $tree COM client tests failed with $dll"; }
    grep -qF "Ombrix.dll under test: $dll" "$work/client-$tree.log" || fail "the $tree client tests did not load $dll"
done
echo "ok   - the COM client tests pass with the installed DLLs"

bash tests/packaging/loaded_dll_test.sh "$setup" "$work"
install_and_check
echo "ok   - installed again over the first installation"

uninstall || fail "the uninstaller ended with status $?"
for folder in "$folder64" "$folder32"; do
    [ ! -e "$folder" ] || fail "left behind: $(find "$folder" | tr '\n' ' ')"
done
expect_unregistered 64
expect_unregistered 32
expect_no_uninstall_entry
echo "ok   - uninstalled: no file, no entry of the registration, no Apps & features entry"
