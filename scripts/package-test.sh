#!/usr/bin/env bash
# Installs the packages of dist/ as a user would and checks that they work:
# the portable ZIP and the installer under Wine (the win32 and win64 builds
# give the window probe, the sample index maker and the COM client tests),
# the Debian package on this machine (dpkg -i as root, else unpacked).
# Usage: scripts/package-test.sh   (after scripts/package.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
version=$(sed -n 's/^project(extractor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
export EXTRACTOR_WINEPREFIX=${EXTRACTOR_WINEPREFIX:-$PWD/build/wine}

bash tests/packaging/windows_zip_test.sh "dist/Extractor-$version-windows.zip" "$version"
bash tests/packaging/installer_test.sh "dist/Ombrix-$version-setup.exe"
bash tests/packaging/deb_test.sh "dist/extractor-cli_${version}_amd64.deb" "$version"
echo "package-test: all packages passed"
