#!/bin/bash
# Drives the bash completion of pdfsettings as bash-completion would (it sets
# COMP_WORDS and COMP_CWORD and calls the function) against the built
# program, and checks that the zsh completion is valid zsh.
# Usage: completion_check.sh SOURCE_FOLDER PROGRAM_FOLDER
set -eu
source_dir=$1
here=$(cd "$(dirname "$0")" && pwd)
export PATH="$2:$PATH"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-completion.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"
mkdir presets
touch a.joboptions presets/b.joboptions

# The completion runs as bash runs it, without -e (a ((n++)) from 0 is
# "false" there).
set +e
source "$source_dir/packaging/completion/pdfsettings.bash"
failures=0
# expect "WORD LIST" "EXPECTED REPLY (a word that must be among the
# candidates, or - for none)" "word that must not be among them (optional)"
# The words are split as bash splits them: at blanks, and at "=" and ":"
# (COMP_WORDBREAKS), which become words of their own.
COMP_WORDBREAKS=$' \t\n"\'@><=;|&(:'
expect() {
  local words=$1 wanted=$2 unwanted=${3:-} blank_word word
  read -r -a blank_word <<<"$words"
  [[ $words == *" " ]] && blank_word+=("")
  COMP_WORDS=()
  for word in "${blank_word[@]}"; do
    [[ -z $word ]] && COMP_WORDS+=("")
    while [[ -n $word ]]; do
      if [[ $word =~ ^([^=:]+)(.*)$ || $word =~ ^([=:]+)(.*)$ ]]; then
        COMP_WORDS+=("${BASH_REMATCH[1]}")
        word=${BASH_REMATCH[2]}
      fi
    done
  done
  COMP_LINE=$words
  COMP_POINT=${#words}
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _pdfsettings
  local reply=" ${COMPREPLY[*]} "
  if [[ $wanted == - ]]; then
    [[ ${#COMPREPLY[@]} -eq 0 ]] || { echo "'$words': expected nothing, got$reply"; failures=$((failures + 1)); }
  elif [[ $reply != *" $wanted "* ]]; then
    echo "'$words': '$wanted' is not among$reply"
    failures=$((failures + 1))
  fi
  if [[ -n $unwanted && $reply == *" $unwanted "* ]]; then
    echo "'$words': '$unwanted' should not be among$reply"
    failures=$((failures + 1))
  fi
}

expect "pdfsettings " show
expect "pdfsettings va" validate set
expect "pdfsettings --c" --component
expect "pdfsettings --component x.so sh" show
expect "pdfsettings help ve" version
expect "pdfsettings show --" --json --unset
expect "pdfsettings set a.joboptions --" --dry-run --port
expect "pdfsettings show a" a.joboptions
expect "pdfsettings get a.joboptions ColorImageRes" ColorImageResolution
expect "pdfsettings set a.joboptions Bindi" Binding=
expect "pdfsettings set a.joboptions --unset Bindi" Binding
expect "pdfsettings set a.joboptions --output pre" presets
expect "pdfsettings new x --folder pre" presets
# After KEY=: the key's values (the text after "=", which bash replaces).
expect "pdfsettings set a.joboptions Binding=" /Right Binding
expect "pdfsettings set a.joboptions Binding=/R" /Right /Left
expect "pdfsettings set a.joboptions Optimize=" true /true
expect "pdfsettings set a.joboptions Optimize=f" false true
expect "pdfsettings set a.joboptions ColorImageDepth=" 16 /16
expect "pdfsettings set a.joboptions Binding=/Left Optim" Optimize=
expect "pdfsettings set a.joboptions Binding=/Left a" -
expect "pdfsettings set a.joboptions Binding=/Left --output pre" presets
# config and its commands, their items and the words of an item.
expect "pdfsettings config " set
expect "pdfsettings config un" unset
expect "pdfsettings config set " user-folder
expect "pdfsettings config --json set sh" show-hide
expect "pdfsettings config unset ov" override
expect "pdfsettings config set user-folder pre" presets
expect "pdfsettings config set --machine admin-folder pre" presets
expect "pdfsettings config set show-hide app preset " 1
expect "pdfsettings config unset show-hide app preset " -
# Options with choices, and values that are not arguments.
expect "pdfsettings list --sort " name
expect "pdfsettings list --sort n" name list
expect "pdfsettings list --app x --sort l" list
expect "pdfsettings new " -
expect "pdfsettings show a.joboptions " -

# Value names are words the completion can read: --port's is PORT, with
# its range in the description, not CLI11's "N:INT in [0 - 65535]".
port=$(pdfsettings edit --help | grep -e '--port')
if [[ -n $port && ( $port != *"--port PORT "* || $port == *"INT in"* ) ]]; then
  echo "edit --help shows --port as: $port"
  failures=$((failures + 1))
fi

# zsh: valid zsh, and its offers outside the completion system (its
# compadd printing what it is given; the prefix is not filtered).
# expect_zsh "WORD LIST" "a word that must be among the offers"
expect_zsh() {
  local offered
  read -r -a words <<<"$1"
  [[ $1 == *" " ]] && words+=("")
  offered=" $(zsh "$here/zsh_completion_driver.zsh" \
    "$source_dir/packaging/completion/_pdfsettings" "${words[@]}" | tr '\n' ' ') "
  if [[ $offered != *" $2 "* ]]; then
    echo "zsh '$1': '$2' is not among$offered"
    failures=$((failures + 1))
  fi
}
if ! command -v zsh >/dev/null; then
  echo "zsh is not installed: its completion was not checked"
  failures=$((failures + 1))
elif ! zsh -n "$source_dir/packaging/completion/_pdfsettings"; then
  echo "the zsh completion is not valid zsh"
  failures=$((failures + 1))
else
  expect_zsh "pdfsettings va" validate
  expect_zsh "pdfsettings set a.joboptions Bind" Binding
  expect_zsh "pdfsettings set a.joboptions Binding=" /Right
  expect_zsh "pdfsettings set a.joboptions Optimize=" false
  expect_zsh "pdfsettings config " unset
  expect_zsh "pdfsettings config set " show-hide
  expect_zsh "pdfsettings config set show-hide app preset " 1
  expect_zsh "pdfsettings list --sort " name
fi
exit $((failures > 0))
