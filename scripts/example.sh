#!/bin/sh
# Builds the pdfsettings program and shows its main job on the settings
# files of examples/: show one, validate a valid and an invalid one, change
# a copy (in a temporary folder) with set, and diff the copy against the
# original.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" run
# Only the program and the component: the tests need more than is installed.
# A build folder of its own (build-test is the suite's, build the README's
# Release install), so that running the scripts one after another rebuilds
# nothing that is built already.
cmake -S "$root" -B "$root/build-example" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPDFSETTINGS_TESTS=OFF >/dev/null
cmake --build "$root/build-example" --target pdfsettings_cli
pdfsettings="$root/build-example/bin/pdfsettings"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"

# Prints the command line, runs it, and shows a non-zero exit code.
run() {
  echo
  echo "\$ pdfsettings $*"
  code=0
  "$pdfsettings" "$@" || code=$?
  [ "$code" -eq 0 ] || echo "(exit code $code)"
}

run show examples/small-screen.joboptions
run get examples/standard.joboptions ColorImageDict/QFactor
run validate examples/standard.joboptions
run validate examples/invalid-settings.joboptions

cp examples/standard.joboptions "$work/my-settings.joboptions"
copy="$work/my-settings.joboptions"
echo
echo "(a copy of examples/standard.joboptions is in $copy)"
run set "$copy" ColorImageResolution=300 Binding=/Right \
  ColorImageDict/QFactor=0.5
# Refused: the result would not be valid, and the copy stays as it was.
run set "$copy" ColorImageDepth=3
run diff examples/standard.joboptions "$copy"
