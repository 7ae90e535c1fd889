#!/bin/sh
# Checks that the manual pages keep the example lines of the help texts as
# lines: for each command the program's help lists, every line of its help
# that begins with "  pdfsettings " or "  VARIABLE=VALUE pdfsettings " (an
# example) stands on a line of its own in the page as groff formats it, and
# so does the "| ..." line that goes on with one.
# Usage: man_pages_check.sh PROGRAM MAN_FOLDER
set -eu
program=$1
man=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/pdfsettings-man-check.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

commands=$("$program" --help | awk '/^Commands:/ {on=1; next} on && /^$/ {exit} on {print $1}')
[ -n "$commands" ] || { echo "$program --help lists no commands" >&2; exit 1; }
failures=0
checked=0
for command in $commands; do
  page="$man/pdfsettings-$command.1.gz"
  [ -f "$page" ] || { echo "no manual page $page"; failures=$((failures + 1)); continue; }
  # The page as man shows it, wide enough for every example, each line
  # without its indentation.
  zcat "$page" | groff -man -Tascii -rLL=250n 2>/dev/null | col -b |
    sed 's/^[[:space:]]*//' > "$scratch/page"
  "$program" "$command" --help | grep -E '^  ([A-Z_]+=[^ ]* )*pdfsettings |^    \| ' |
    sed 's/^[[:space:]]*//' > "$scratch/examples" || true
  while IFS= read -r example; do
    checked=$((checked + 1))
    if ! grep -qxF -- "$example" "$scratch/page"; then
      echo "pdfsettings-$command(1) does not show this example on a line of its own: $example"
      failures=$((failures + 1))
    fi
  done < "$scratch/examples"
done
[ "$checked" -gt 0 ] || { echo "the help texts hold no example lines"; exit 1; }
[ "$failures" -eq 0 ]
