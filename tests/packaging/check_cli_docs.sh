#!/usr/bin/env bash
# The manual page and the bash completion against the program itself: every
# command, option and exit status that extractor-cli's help lists is in the
# rendered page, and the completion offers the commands, each command's
# options, and .lxi files (and folders) where an index is expected. Neither
# may fall behind when the program gains an option.
# Usage: check_cli_docs.sh EXTRACTOR_CLI MAN_TEXT COMPLETION
set -euo pipefail
export LC_ALL=C
cli=$1 man_text=$(realpath "$2") completion=$(realpath "$3")
fail() { echo "check_cli_docs: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# complete WORD...: what the completion offers for the last word, sorted, on one line.
complete() {
    (cd "$work" && bash -c '
        source /usr/share/bash-completion/bash_completion
        source "$0"
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        COMP_LINE="${COMP_WORDS[*]}"
        COMP_POINT=${#COMP_LINE}
        _extractor_cli extractor-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
        printf "%s\n" "${COMPREPLY[@]}"' "$completion" extractor-cli "$@" | sort | tr '\n' ' ')
}
expect_completion() {  # expect_completion WANT WORD...
    local want=$1 got
    shift
    got=$(complete "$@")
    [ "$got" = "$want" ] || fail "completing 'extractor-cli $*': '$got', expected '$want'"
}

commands=$("$cli" --help | sed -n '/^commands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands found in '$cli --help'"
grep -q '^EXIT STATUS' "$man_text" || fail "the manual page has no EXIT STATUS section"
offered=$(complete "")
for command in $commands; do
    grep -qE "^ +extractor-cli $command( |$)" "$man_text" || fail "the manual page's synopsis lacks '$command'"
    [[ " $offered" == *" $command "* ]] || fail "the completion does not offer '$command'"
    help=$("$cli" "$command" --help)
    options=$(printf '%s\n' "$help" | sed -n 's/^  \(--[a-z-]*\).*/\1/p' | sort | tr '\n' ' ')
    for option in $options; do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|$)" "$man_text" || fail "the manual page lacks $option ($command)"
    done
    expect_completion "$options" "$command" --
    for status in $(printf '%s\n' "$help" | sed -n 's/^exit status//Ip' | grep -oE '(: |, )[0-9] ' | tr -dc '0-9\n'); do
        grep -qE "^ {7}$status( |$)" "$man_text" || fail "the manual page lacks exit status $status ($command)"
    done
done

mkdir "$work/Photos backup"
touch "$work/Photos.lxi" "$work/Photos.zip" "$work/notes.txt"
expect_completion "restore " res
expect_completion "Photos backup Photos.lxi " restore ""
expect_completion "Photos backup Photos.lxi " list --json ""
expect_completion "Photos backup " restore --to ""
expect_completion "Photos backup Photos.zip " extract ""
expect_completion "Photos backup Photos.lxi Photos.zip " verify ""
expect_completion "--dest --dry-run " restore --d
