# bash completion for extractor-cli: commands, each command's options, and
# index files (*.lxi), archives or folders where the command takes them.

_extractor_cli()
{
    local cur prev words cword
    _init_completion -s || return

    local commands="info extract locate list restore compare scan verify help"
    local command="" i
    for ((i = 1; i < cword; i++)); do
        case ${words[i]} in
            -*) ;;
            *) command=${words[i]}; break ;;
        esac
    done

    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "$commands --version --help" -- "$cur"))
        return
    fi

    case $prev in
        --to)
            _filedir -d
            return ;;
        --version)
            return ;;
        --dest | --only)
            return ;;
        --existing)
            COMPREPLY=($(compgen -W "replace keep-newer skip" -- "$cur"))
            return ;;
    esac

    local options
    case $command in
        info | locate | scan) options="--json --help" ;;
        extract) options="--to --json --help" ;;
        list) options="--files --only --json --version --help" ;;
        restore) options="--to --dest --only --clear-folders --dry-run --version --json --help --existing" ;;
        compare) options="--to --dest --only --extra --version --json --help" ;;
        verify) options="--only --json --version --help" ;;
        help)
            COMPREPLY=($(compgen -W "${commands% help}" -- "$cur"))
            return ;;
    esac

    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi

    case $command in
        scan) _filedir -d ;;
        extract) _filedir zip ;;
        verify) _filedir '@(lxi|zip)' ;;
        *) _filedir lxi ;;
    esac
}
complete -F _extractor_cli extractor-cli
