#!/usr/bin/env bash
# Makes the three packages into dist/ from the win32, win64 and native builds
# (building what they lack; the sanitizer build is never packaged):
#   Extractor-<version>-windows.zip    the portable Windows program
#   Ombrix-<version>-setup.exe         the shell extension's installer
#   extractor-cli_<version>_amd64.deb  the command line for Debian
# Installs what is missing first. Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
dist=$root/dist

bash scripts/setup.sh
jobs=$(nproc)
build() {  # build PRESET TARGET...
    local preset=$1
    shift
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs" --target "$@"
}
build win64 Ombrix
rm -f build/win32/packaging/Ombrix-*-setup.exe  # only this version's installer goes to dist/
build win32 Extractor extractor-cli ombrix_setup
build native extractor-cli extractor_cli_docs

# CPack puts its work folders beside the package: keep them in the build tree.
cpack_into_dist() {  # cpack_into_dist TREE
    local out=$root/build/$1/cpack
    rm -rf "$out"
    (cd "$root/build/$1" && cpack -B "$out" >/dev/null)
    find "$out" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.deb' \) -exec cp {} "$dist/" \;
}
rm -rf "$dist" && mkdir -p "$dist"
cpack_into_dist win32
cpack_into_dist native
cp build/win32/packaging/Ombrix-*-setup.exe "$dist/"

echo "package: made in $dist:"
(cd "$dist" && for file in *; do printf '  %-40s %8d bytes\n' "$file" "$(stat -c %s "$file")"; done)
