# bash completion for pdfsettings: commands, options, settings keys and file
# names. Everything comes from the program itself, so the completion always
# matches the installed version: the commands from `pdfsettings --help`, a
# command's options and arguments from `pdfsettings COMMAND --help`, and the
# keys of the standard schema from `pdfsettings keys`, the values a key
# takes from `pdfsettings explain KEY --json`, the items of `config set` and
# `config unset` from their help's "Items:".
#
# bash splits words at "=" (and ":"), as COMP_WORDBREAKS says: the words of
# the line are put together again first, so that KEY=VALUE is one word.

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
        # The name of the value: "DIR", "KEY", "{list,name}" of
        # "TEXT:{list,name}=list" (its choices), "TEXT" of "TEXT=pdfsettings"
        # (a default).
        value = ""
        if ($2 ~ /^[A-Z]/) {
          value = $2
          if (match(value, /\{[^}]*\}/)) value = substr(value, RSTART, RLENGTH)
          else sub(/=[a-z0-9].*$/, "", value)
          value = " " value
        }
        for (i = 1; i <= n; i++) print names[i] value
      }
    }'
}

# The values KEY ($1, a key or path) takes, as `pdfsettings explain --json`
# gives the choices of its types: /Name for a name, true and false, numbers.
_pdfsettings_key_values() {
  pdfsettings explain "$1" --json 2>/dev/null | awk '
    /^    \{/ { type = "" }
    /^      "type": "/ { type = $0; sub(/^[^:]*: "/, "", type); sub(/".*$/, "", type) }
    /^      "oneof": \[/ { on = 1; next }
    on && /^      \]/ { on = 0; next }
    on {
      value = $0
      gsub(/^ +|,$/, "", value)
      if (value ~ /^"/) {
        gsub(/^"|"$/, "", value)
        if (type != "Boolean") value = "/" value
      }
      print value
    }'
}

# The lines of the "Items:" section of the help text $1: ITEM WORD...
_pdfsettings_items() {
  printf '%s\n' "$1" | awk '
    /^Items:/ { on = 1; next }
    on && /^$/ { exit }
    on && /^  [a-z]/ { line = $1; for (i = 2; i <= NF && $i ~ /^[A-Z0-9|-]+$/; i++) line = line " " $i; print line }'
}

# The words of the command line, with the words bash split off at a
# COMP_WORDBREAKS character put back together (where the line has no space
# between them): sets _pdfsettings_words and _pdfsettings_cword.
_pdfsettings_join_words() {
  local line=$COMP_LINE position=0 i word rest trimmed gap
  _pdfsettings_words=()
  _pdfsettings_cword=-1
  for ((i = 0; i < ${#COMP_WORDS[@]}; i++)); do
    word=${COMP_WORDS[i]}
    rest=${line:position}
    trimmed=${rest#"${rest%%[![:space:]]*}"}
    gap=$((${#rest} - ${#trimmed}))
    position=$((position + gap + ${#word}))
    if ((i > 0 && gap == 0 && ${#word} > 0)); then
      _pdfsettings_words[-1]+=$word
    else
      _pdfsettings_words+=("$word")
    fi
    ((i == COMP_CWORD)) && _pdfsettings_cword=$((${#_pdfsettings_words[@]} - 1))
  done
  ((_pdfsettings_cword >= 0)) || _pdfsettings_cword=$((${#_pdfsettings_words[@]} - 1))
}

# Offers the values $2 (one a line) for the text after "=" of the word $1
# (KEY=VALUE): bash replaces only that text when "=" breaks words.
_pdfsettings_after_equals() {
  local word=$1 values=$2 prefix=${1%%=*}= reply
  mapfile -t reply < <(compgen -W "$values" -- "${word#*=}")
  if [[ $COMP_WORDBREAKS != *=* ]]; then
    reply=("${reply[@]/#/$prefix}")
  fi
  COMPREPLY=("${reply[@]}")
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
        _pdfsettings_after_equals "$cur" "$(_pdfsettings_key_values "${cur%%=*}")"
      fi
      ;;
    \{*\})
      local choices=${kind#\{}
      choices=${choices%\}}
      COMPREPLY=($(compgen -W "${choices//,/ }" -- "$cur"))
      ;;
    0\|1)
      COMPREPLY=($(compgen -W "0 1" -- "$cur"))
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
  local -a _pdfsettings_words
  local _pdfsettings_cword
  _pdfsettings_join_words
  local -a words=("${_pdfsettings_words[@]}")
  local cword=$_pdfsettings_cword
  local cur=${words[cword]}
  local prev=${words[cword - 1]}
  local program_help command="" i word
  program_help=$(pdfsettings --help 2>/dev/null)

  # The command is the first word that is neither an option nor the value
  # of one of the program's own options (--component PATH).
  for ((i = 1; i < cword; i++)); do
    word=${words[i]}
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
      COMPREPLY=($(compgen -W "$(_pdfsettings_commands "$program_help")" -- "$cur"))
    fi
    return
  fi
  if [[ $command == help ]]; then
    COMPREPLY=($(compgen -W "$(_pdfsettings_commands "$program_help")" -- "$cur"))
    return
  fi

  local -a command_words=("$command")
  local command_help options subcommands
  command_help=$(pdfsettings "$command" --help 2>/dev/null)
  # A command of a command (config set): its help instead, when the next
  # word that is no option names one.
  subcommands=$(_pdfsettings_commands "$command_help")
  if [[ -n $subcommands ]]; then
    local j
    for ((j = i + 1; j < cword; j++)); do
      word=${words[j]}
      [[ $word == -* ]] && continue
      if printf '%s\n' "$subcommands" | grep -qxF -- "$word"; then
        command_words+=("$word")
        command_help=$(pdfsettings "${command_words[@]}" --help 2>/dev/null)
        i=$j
      fi
      break
    done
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
  local -a given=()
  for ((i = i + 1; i < cword; i++)); do
    word=${words[i]}
    if ((after_dashes)) || [[ $word != -* || $word == - ]]; then
      given+=("$word")
      ((position++))
    elif [[ $word == -- ]]; then
      after_dashes=1
    elif [[ -n $(printf '%s\n' "$options" | awk -v option="$word" '$1 == option && NF > 1') ]]; then
      ((i++))
    fi
  done
  if ((position == 0)) && [[ -n $subcommands && ${#command_words[@]} -eq 1 ]]; then
    COMPREPLY=($(compgen -W "$subcommands" -- "$cur"))
    return
  fi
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
  kind=${kind% ...}
  # An ITEM of config set or unset, then the words its line in "Items:"
  # names (unset: all but the last).
  local items
  items=$(_pdfsettings_items "$command_help")
  if [[ -n $items && ${kinds[0]} == ITEM ]]; then
    if ((position == 0)); then
      COMPREPLY=($(compgen -W "$(printf '%s\n' "$items" | awk '{print $1}' | sort -u)" -- "$cur"))
      return
    fi
    local item_line
    item_line=$(printf '%s\n' "$items" | awk -v item="${given[0]}" -v n="$position" -v unset="${command_words[1]}" '
      $1 == item && NF - (unset == "unset" ? 1 : 0) > n { print $(n + 1); exit }')
    [[ -n $item_line ]] && _pdfsettings_value "$item_line" "$cur"
    return
  fi
  _pdfsettings_value "$kind" "$cur"
}

# The commands that the help text $1 lists under "Commands:", one a line.
_pdfsettings_commands() {
  printf '%s\n' "$1" | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}'
}

complete -F _pdfsettings pdfsettings
