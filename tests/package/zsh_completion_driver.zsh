# Runs the zsh completion of pdfsettings outside the completion system, for
# completion_check.sh: compadd, compset and _files are stand-ins that print
# what would be offered (compadd) on one line.
# Usage: zsh zsh_completion_driver.zsh COMPLETION_FILE WORD...
compadd() {
  local -a offered
  local array=""
  while (($#)); do
    case $1 in
      -S) shift 2 ;;
      -a) array=$2; shift 2 ;;
      *) offered+=("$1"); shift ;;
    esac
  done
  [[ -n $array ]] && offered+=(${(P)array})
  print -r -- "${offered[@]}"
}
compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=}; }
_files() { print -r -- "(files)"; }
completion=$1
shift
# The file's functions, without its last line (the call).
eval "$(sed '$d' "$completion")"
words=("$@")
CURRENT=$#
PREFIX=${words[CURRENT]}
_pdfsettings
