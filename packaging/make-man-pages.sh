#!/bin/sh
# Writes the manual pages of pdfsettings, made from its own help texts with
# help2man: pdfsettings.1 for the program and pdfsettings-COMMAND.1 for each
# command its help lists, gzipped as Debian installs them.
# Usage: packaging/make-man-pages.sh PROGRAM VERSION OUTPUT_FOLDER
set -eu
program=$1
version=$2
out=$3

scratch=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-man.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$out"
rm -f "$out"/pdfsettings*.1.gz

# The commands, as the program's help lists them: the lines under
# "Commands:" up to the next blank line.
commands=$("$program" --help | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}')
[ -n "$commands" ] || { echo "$0: $program --help lists no commands" >&2; exit 1; }

{
  echo "[SEE ALSO]"
  first=1
  for command in $commands; do
    [ "$first" -eq 1 ] || printf ',\n'
    printf '.BR pdfsettings\\-%s (1)' "$command"
    first=0
  done
  echo
} > "$scratch/see-also.h2m"
printf '[SEE ALSO]\n.BR pdfsettings (1)\n' > "$scratch/see-program.h2m"

page() {
  # page NAME DESCRIPTION PROGRAM_TO_RUN SEE_ALSO_FILE
  help2man --no-info --no-discard-stderr --version-string="$version" \
    --name="$2" --include="$4" --output="$scratch/$1.1" "$3"
  # help2man keeps the help's example lines as lines of an indented
  # paragraph, which man would fill into one line: each example command
  # starts a line of its own.
  sed -E '/^([A-Z_]+=[^ ]* )*pdfsettings /i .br' "$scratch/$1.1" > "$scratch/$1.br"
  gzip -9n < "$scratch/$1.br" > "$out/$1.1.gz"
}

page pdfsettings "manage PDF conversion settings (.joboptions) files" "$program" \
  "$scratch/see-also.h2m"
for command in $commands; do
  # help2man runs a program with --help and --version; a small script
  # stands for "pdfsettings COMMAND" (its name becomes the page's name).
  wrapper="$scratch/pdfsettings-$command"
  printf '#!/bin/sh\nexec "%s" %s "$@"\n' "$program" "$command" > "$wrapper"
  chmod +x "$wrapper"
  summary=$("$program" "$command" --help | head -n 1)
  page "pdfsettings-$command" "$summary" "$wrapper" "$scratch/see-program.h2m"
done
