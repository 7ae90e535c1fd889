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

# The example lines of the help texts stay lines: help2man makes an
# indented block an .IP paragraph, which the formatter fills, so a block
# that begins with "pdfsettings " (or VARIABLE=VALUE pdfsettings) is set
# without filling (.nf ... .fi),
# and a following block that begins with "|" (the example's next line) is
# taken into it, indented.
keep_example_lines() {
  awk '
    function end_example() { if (example) { print ".fi"; example = 0 } }
    /^\.IP$/ { pending = 1; next }
    pending {
      pending = 0
      if (example && /^\|/) { print "    " $0; next }
      end_example()
      print ".IP"
      if (/^([A-Z_]+=[^ ]* )*pdfsettings /) { print ".nf"; example = 1 }
      print
      next
    }
    example && /^\./ { end_example() }
    { print }
    END { end_example() }'
}

page() {
  # page NAME DESCRIPTION PROGRAM_TO_RUN SEE_ALSO_FILE
  help2man --no-info --no-discard-stderr --version-string="$version" \
    --name="$2" --include="$4" --output="$scratch/$1.help2man" "$3"
  keep_example_lines < "$scratch/$1.help2man" > "$scratch/$1.1"
  gzip -9n < "$scratch/$1.1" > "$out/$1.1.gz"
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
