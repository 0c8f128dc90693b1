#!/usr/bin/env bash
# The Debian package of extractor-cli: lintian finds no error; installed with
# dpkg -i (as root; otherwise unpacked into a temporary root) the command
# answers its version, its manual page renders and names every command and
# option that the program's own help lists, and bash completion offers the
# commands, each command's options and index files.
# Usage: deb_test.sh DEB VERSION
set -euo pipefail
deb=$(realpath "$1") version=$2
fail() { echo "deb_test: $*" >&2; exit 1; }
work=$(mktemp -d)
installed_here=0
cleanup() {
    [ "$installed_here" = 1 ] && dpkg -r extractor-cli >/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 ||
    { cat "$work/lintian.log"; fail "lintian reports errors"; }
echo "ok   - lintian: no error ($(grep -c . "$work/lintian.log" || true) other remarks)"

if [ "$(id -u)" = 0 ] && ! dpkg-query -W extractor-cli >/dev/null 2>&1; then
    dpkg -i "$deb" >/dev/null || fail "dpkg -i failed"
    installed_here=1
    prefix=""
else
    dpkg-deb -x "$deb" "$work/root"
    prefix=$work/root
fi
cli=$prefix/usr/bin/extractor-cli
page=$prefix/usr/share/man/man1/extractor-cli.1.gz
completion=$prefix/usr/share/bash-completion/completions/extractor-cli

answer=$("$cli" --version)
[ "$answer" = "extractor-cli $version" ] || fail "--version said '$answer'"
echo "ok   - $( [ -z "$prefix" ] && echo "installed with dpkg -i" || echo "unpacked"): '$answer'"

MANWIDTH=200 man -l "$page" 2>"$work/man.err" >"$work/man.txt" || fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l warns: $(cat "$work/man.err")"
bash tests/packaging/check_cli_docs.sh "$cli" "$work/man.txt" "$completion"
echo "ok   - man -l renders the page; it and the completion cover every command, option and exit status"
