# The part of kalmo's bash completion that knows no command: finding the
# command among the words and completing each kind of value. The build puts the
# functions made from the command table in front of it (_kalmo_first_words,
# _kalmo_groups, _kalmo_options, _kalmo_subcommands, _kalmo_operand_kind,
# _kalmo_value_kind). It needs nothing from the bash-completion package.

# Serial ports as the system names them; another path (a pseudo-terminal of
# kalmo-sim) completes as a file.
_kalmo_ports()
{
    local cur=$1 path
    local -a ports=()
    for path in /dev/ttyS* /dev/ttyUSB* /dev/ttyACM* /dev/serial/by-id/*; do
        [[ -e $path && $path == "$cur"* ]] && ports+=("$path")
    done
    if (( ${#ports[@]} )); then
        COMPREPLY=("${ports[@]}")
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
    fi
}

_kalmo_complete_kind()
{
    local kind=$1 cur=$2
    case $kind in
    port) _kalmo_ports "$cur" ;;
    kmx)
        mapfile -t COMPREPLY < <(compgen -f -X '!*.[kK][mM][xX]' -- "$cur"; compgen -d -- "$cur")
        compopt -o filenames 2>/dev/null
        ;;
    file)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        compopt -o filenames 2>/dev/null
        ;;
    dir)
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        compopt -o filenames 2>/dev/null
        ;;
    interface)
        [[ -d /sys/class/net ]] && mapfile -t COMPREPLY < <(compgen -W "$(ls /sys/class/net)" -- "$cur")
        ;;
    esac
}

_kalmo()
{
    local cur=${COMP_WORDS[COMP_CWORD]} prev= command= word kind i
    (( COMP_CWORD > 0 )) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # --option=value: bash splits at '='.
    if [[ $cur == = ]]; then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
        cur=
    elif [[ $prev == = ]] && (( COMP_CWORD > 1 )); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    fi

    # The command: the first words that are not options or option values.
    for (( i = 1; i < COMP_CWORD; i++ )); do
        word=${COMP_WORDS[i]}
        case $word in
        =) (( i++ )) ;;
        -*)
            kind=$(_kalmo_value_kind "$word")
            [[ -n $kind && ${COMP_WORDS[i + 1]} != = ]] && (( i++ ))
            ;;
        *)
            if [[ -z $command ]]; then
                command=$word
            elif [[ " $_kalmo_groups " == *" $command "* ]]; then
                command="$command $word"
            else
                break
            fi
            ;;
        esac
    done

    kind=
    [[ $prev == -* ]] && kind=$(_kalmo_value_kind "$prev")
    if [[ -n $kind ]]; then
        _kalmo_complete_kind "$kind" "$cur"
        return
    fi
    if [[ $cur == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kalmo_options "$command")" -- "$cur")
        return
    fi
    if [[ -z $command ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$_kalmo_first_words" -- "$cur")
    elif [[ " $_kalmo_groups " == *" $command "* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_kalmo_subcommands "$command")" -- "$cur")
    else
        _kalmo_complete_kind "$(_kalmo_operand_kind "$command")" "$cur"
    fi
} &&
    complete -F _kalmo kalmo
