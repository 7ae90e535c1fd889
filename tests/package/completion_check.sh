#!/bin/bash
# Drives the bash completion of pdfsettings as bash-completion would (it sets
# COMP_WORDS and COMP_CWORD and calls the function) against the built
# program, and checks that the zsh completion is valid zsh.
# Usage: completion_check.sh SOURCE_FOLDER PROGRAM_FOLDER
set -eu
source_dir=$1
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
expect() {
  local words=$1 wanted=$2 unwanted=${3:-}
  read -r -a COMP_WORDS <<<"$words"
  [[ $words == *" " ]] && COMP_WORDS+=("")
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
# After KEY=, the key's values, whether bash split the word at "=" (as
# it does: KEY, =, VALUE) or not.
expect "pdfsettings set a.joboptions Binding = " /Right Binding
expect "pdfsettings set a.joboptions Binding = /R" /Right
expect "pdfsettings set a.joboptions Optimize = " true ColorImageResolution
expect "pdfsettings set a.joboptions Binding=/R" Binding=/Right
expect "pdfsettings set a.joboptions Binding = /Left ColorImageRes" ColorImageResolution=
expect "pdfsettings list --sort " name
expect "pdfsettings config " set
expect "pdfsettings config set " user-folder
expect "pdfsettings config unset --machine " show-hide
expect "pdfsettings edit a.joboptions --port " -
expect "pdfsettings edit a.joboptions --port 8080 --" --no-browser
expect "pdfsettings new " -
expect "pdfsettings show a.joboptions " -

if ! command -v zsh >/dev/null; then
  echo "zsh is not installed: its completion was not checked"
  failures=$((failures + 1))
elif ! zsh -n "$source_dir/packaging/completion/_pdfsettings"; then
  echo "the zsh completion is not valid zsh"
  failures=$((failures + 1))
fi
exit $((failures > 0))
