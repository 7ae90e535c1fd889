# bash completion for pdfsettings: commands, options, settings keys and file
# names. Everything comes from the program itself, so the completion always
# matches the installed version: the commands from `pdfsettings --help`, a
# command's options and arguments from `pdfsettings COMMAND --help`, and the
# keys of the standard schema from `pdfsettings keys`.

# The words of the help section $2 ("Arguments:" or "Options:") of the help
# text in $1, one entry a line: for Arguments the argument's name (with
# "..." when it repeats), for Options each option name followed by the name
# of its value, if it takes one.
_pdfsettings_section() {
  printf '%s\n' "$1" | awk -v section="$2" '
    $0 == section { on = 1; next }
    on && /^$/ { exit }
    on && /^  [^ ]/ {
      if (section == "Arguments:") {
        repeat = ($0 ~ /^  [^ ]+ [A-Z]+ \.\.\./) ? " ..." : ""
        print $1 repeat
      } else {
        n = split($1, names, ",")
        value = ($2 ~ /^[A-Z][A-Z=]*$/) ? " " $2 : ""
        for (i = 1; i <= n; i++) print names[i] value
      }
    }'
}

# Completes the value of kind $1 (a help text's name for it) at the word $2.
_pdfsettings_value() {
  local kind=$1 cur=$2
  case $kind in
    DIR)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -d -- "$cur"))
      ;;
    KEY)
      COMPREPLY=($(compgen -W "$(pdfsettings keys 2>/dev/null | awk '{print $1}')" -- "$cur"))
      ;;
    KEY=VALUE)
      if [[ $cur != *=* ]]; then
        compopt -o nospace 2>/dev/null
        COMPREPLY=($(compgen -S = -W "$(pdfsettings keys 2>/dev/null | awk '{print $1}')" -- "$cur"))
      fi
      ;;
    FILE | OUT | PATH | A | B | JSON | PATCH)
      compopt -o filenames 2>/dev/null
      COMPREPLY=($(compgen -f -- "$cur"))
      ;;
    *)
      COMPREPLY=()
      ;;
  esac
}

_pdfsettings() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local prev=${COMP_WORDS[COMP_CWORD - 1]}
  local program_help command="" i word
  program_help=$(pdfsettings --help 2>/dev/null)

  # The command is the first word that is neither an option nor the value
  # of one of the program's own options (--component PATH).
  for ((i = 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if [[ $word == --component ]]; then
      ((i++))
    elif [[ $word != -* ]]; then
      command=$word
      break
    fi
  done

  if [[ -z $command ]]; then
    if [[ $prev == --component ]]; then
      _pdfsettings_value PATH "$cur"
    elif [[ $cur == -* ]]; then
      COMPREPLY=($(compgen -W "$(_pdfsettings_section "$program_help" Options: | awk '{print $1}')" -- "$cur"))
    else
      COMPREPLY=($(compgen -W "$(printf '%s\n' "$program_help" | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}')" -- "$cur"))
    fi
    return
  fi
  if [[ $command == help ]]; then
    COMPREPLY=($(compgen -W "$(printf '%s\n' "$program_help" | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}')" -- "$cur"))
    return
  fi

  local command_help options arguments
  command_help=$(pdfsettings "$command" --help 2>/dev/null)
  options=$(_pdfsettings_section "$command_help" Options:)

  # The value of an option that takes one.
  local value_kind
  value_kind=$(printf '%s\n' "$options" | awk -v option="$prev" '$1 == option && NF > 1 {print $2}')
  if [[ -n $value_kind ]]; then
    _pdfsettings_value "$value_kind" "$cur"
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "$(printf '%s\n' "$options" | awk '{print $1}')" -- "$cur"))
    return
  fi

  # Which argument the word is: count the arguments before it, skipping
  # options and their values; the last argument that repeats takes the rest.
  local position=0 after_dashes=0
  for ((i = i + 1; i < COMP_CWORD; i++)); do
    word=${COMP_WORDS[i]}
    if ((after_dashes)) || [[ $word != -* || $word == - ]]; then
      ((position++))
    elif [[ $word == -- ]]; then
      after_dashes=1
    elif [[ -n $(printf '%s\n' "$options" | awk -v option="$word" '$1 == option && NF > 1') ]]; then
      ((i++))
    fi
  done
  local kinds
  mapfile -t kinds < <(_pdfsettings_section "$command_help" Arguments:)
  ((${#kinds[@]})) || return
  local kind
  if ((position < ${#kinds[@]})); then
    kind=${kinds[position]}
  else
    kind=${kinds[${#kinds[@]} - 1]}
    [[ $kind == *" ..." ]] || return
  fi
  _pdfsettings_value "${kind% ...}" "$cur"
}

complete -F _pdfsettings pdfsettings
