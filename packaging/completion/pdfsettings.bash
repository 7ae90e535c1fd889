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
        kind = $2
        sub(/=.*/, "", kind)
        value = (kind ~ /^[A-Z][A-Z-]*$/) ? " " kind : ""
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
      else
        # The values of the key: its enumeration's names, true and false.
        # Where bash split the word at "=", the reply is the value alone.
        local key=${cur%%=*} value=${cur#*=} prefix=""
        ((_pdfsettings_split)) || prefix="$key="
        COMPREPLY=($(compgen -P "$prefix" -W "$(_pdfsettings_key_values "$key")" -- "$value"))
      fi
      ;;
    ORDER)
      COMPREPLY=($(compgen -W "list name" -- "$cur"))
      ;;
    ITEM)
      COMPREPLY=($(compgen -W "user-folder admin-folder override show-hide" -- "$cur"))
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

# The values a key takes, as joboptions text: the names of its enumeration
# (explain's "one of"), /Left for a name, true and false as they stand.
_pdfsettings_key_values() {
  pdfsettings explain "$1" 2>/dev/null | awk '
    /one of / {
      sub(/.*one of /, "")
      n = split($0, values, ", ")
      for (i = 1; i <= n; i++) {
        v = values[i]
        if (v ~ /^\//) v = substr(v, 2)
        if (v == "true" || v == "false" || v ~ /^[-0-9.]+$/) print v
        else print "/" v
      }
      exit
    }'
}

# bash splits words at "=" (COMP_WORDBREAKS), so KEY=VALUE arrives as KEY,
# "=" and VALUE: the words are joined back, and _pdfsettings_split says
# that the word completed was split so.
_pdfsettings_join_words() {
  _pdfsettings_words=()
  _pdfsettings_split=0
  local i last=-1
  for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
    local word=${COMP_WORDS[i]}
    if ((last >= 0)) && [[ $word == "=" || ${COMP_WORDS[i - 1]} == "=" ]]; then
      _pdfsettings_words[last]+=$word
      ((i == COMP_CWORD)) && _pdfsettings_split=1
    else
      _pdfsettings_words+=("$word")
      last=$((${#_pdfsettings_words[@]} - 1))
    fi
    ((i == COMP_CWORD)) && _pdfsettings_cword=$last
  done
}

_pdfsettings() {
  local _pdfsettings_words _pdfsettings_split _pdfsettings_cword
  _pdfsettings_join_words
  local COMP_WORDS=("${_pdfsettings_words[@]}")
  local COMP_CWORD=$_pdfsettings_cword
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
  # A command with actions (config set|unset): the action's help, once
  # the action is given; before, the actions.
  local actions
  actions=$(printf '%s\n' "$command_help" | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}')
  if [[ -n $actions ]]; then
    local action="" j
    for ((j = i + 1; j < COMP_CWORD; j++)); do
      [[ ${COMP_WORDS[j]} != -* ]] && { action=${COMP_WORDS[j]}; break; }
    done
    if [[ -z $action ]]; then
      if [[ $cur != -* ]]; then
        COMPREPLY=($(compgen -W "$actions" -- "$cur"))
        return
      fi
    else
      command_help=$(pdfsettings "$command" "$action" --help 2>/dev/null)
      i=$j
    fi
  fi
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
